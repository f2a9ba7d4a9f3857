/*
 * Finds the job's audio tracks that need a second, surround copy and appends those copies to the
 * job's comma-separated lists. The lists run parallel, one value per track, so those extended here
 * must gain the same tracks in the same order. The preset's name decides both whether the profile
 * takes part and which formats are passed through instead of encoded.
 */
#include "encode/SurroundAudio.h"

#include "settings/BuiltInPresets.h"

namespace {

constexpr int kSurroundChannels = 6;
const QString kSurroundBitrate = QStringLiteral("640");

// The encoder's presets name themselves for what they keep.
bool IsSurroundPreset(const Profiles::BuiltInPreset& preset) {
  return QString::fromUtf8(preset.PresetName).contains(QStringLiteral("Surround"));
}

// Roku's preset passes every surround format through; the others AC-3 only.
QString SurroundEncoder(const Profiles::BuiltInPreset& preset, const QString& format) {
  if (format == QStringLiteral("AC-3")) return QStringLiteral("copy:ac3");
  const bool roku = QString::fromUtf8(preset.PresetName).startsWith(QStringLiteral("Roku"));
  if (roku && format == QStringLiteral("E-AC-3")) return QStringLiteral("copy:eac3");
  if (roku && format == QStringLiteral("DTS")) return QStringLiteral("copy:dts");
  return QStringLiteral("ffac3");
}

}  // namespace

bool KeepsSurround(int profileIndex) {
  const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profileIndex);
  return preset && IsSurroundPreset(*preset);
}

QString AddSurroundTracks(int profileIndex, const MediaFacts& facts, JobOptions& job) {
  if (!KeepsSurround(profileIndex) || job.AudioStreams.isEmpty()) return QString();
  // KeepsSurround returned true above, so this lookup gives a preset and can be dereferenced.
  const Profiles::BuiltInPreset& preset = *Profiles::BuiltInPresetOf(profileIndex);
  const QStringList streams = job.AudioStreams.split(QLatin1Char(','));
  QStringList addedStreams, addedEncoders, addedMixdowns;
  for (const QString& stream : streams) {
    const int k = stream.toInt();
    // Text that is no number converts to 0 and is skipped here, as are numbers past the known
    // streams.
    if (k < 1 || k > facts.AudioChannels.size() || facts.AudioChannels[k] < kSurroundChannels) continue;
    const QString encoder = SurroundEncoder(preset, facts.AudioFormat[k]);
    addedStreams << stream;
    addedEncoders << encoder;
    addedMixdowns << (encoder == QStringLiteral("ffac3") ? QStringLiteral("5point1") : QStringLiteral("none"));
  }
  if (addedStreams.isEmpty()) return QString();

  const auto appended = [](const QString& list, const QStringList& added) {
    // Splitting an empty list yields one empty value, so adding "640" to it would give ",640";
    // that is why an empty bitrate is left alone below.
    return (list.split(QLatin1Char(',')) + added).join(QLatin1Char(','));
  };
  job.AudioStreams = appended(job.AudioStreams, addedStreams);
  job.AudioEncoders = appended(job.AudioEncoders, addedEncoders);
  // Passed-through tracks get a bitrate too, to keep positions aligned: "160,160" with one added
  // track becomes "160,160,640".
  if (!job.AudioBitrate.isEmpty())
    job.AudioBitrate = appended(job.AudioBitrate, QStringList(addedStreams.size(), kSurroundBitrate));
  if (job.Mixdown.size() == 2) job.Mixdown[1] = appended(job.Mixdown[1], addedMixdowns);
  return QStringLiteral(" Surround kept: %") + addedStreams.join(QLatin1Char(',')) + QStringLiteral(" as ") +
         addedEncoders.join(QLatin1Char(',')) + QLatin1Char('%');
}
