/*
 * Turns a job's settings and the probe's texts about the source into encoder words for the video
 * bitrate and the audio tracks. DecideVideoBitrate follows a local copy of the spin through the
 * automatic steps, then lets the source's bitrate or a cap decide, and hands back spin writes and
 * log lines for its caller to apply. The codec and mixdown tables are looked up by position, so an
 * index outside them gives an empty result. Nothing here keeps state between calls.
 */
#include "encode/BitrateAudioArgs.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <utility>

#include "encode/ProfileOptions.h"
#include "settings/ItemSettings.h"
#include "settings/StoredValues.h"

namespace {

// Longer side at least, spin value.
constexpr std::array<std::pair<int, int>, 11> kAutoBitrates{{{240, 700},
                                                             {320, 800},
                                                             {640, 2000},
                                                             {720, 2500},
                                                             {1280, 4500},
                                                             {1440, 5500},
                                                             {1920, 6500},
                                                             {2048, 7000},
                                                             {3840, 15000},
                                                             {4096, 20000},
                                                             {7680, 30000}}};

// Used when the source's bitrate text holds no number, so the cap still applies: a spin at 6500
// drops to 2500, one at 2000 stays.
constexpr int kDefaultSourceBitrate = 2500;

struct CodecRow {
  const char* Encoder;
  const char* SourceFormat;  // the source format that is already this codec
};
// A row's position is the codec index, so reordering rows changes what an index selects.
// SourceFormat is compared as a whole string and must match the stream's format text exactly.
constexpr std::array<CodecRow, 3> kCodecs{{{"faac", "AAC"}, {"ffac3", "AC-3"}, {"lame", "MPEG Audio"}}};

// Empty, fractional or overflowing text gives no value instead of 0, so callers can choose their
// own fallback.
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// The whole part of a decimal text such as "1250.5" (either decimal mark).
std::optional<int> WholePart(const QString& text) {
  // Needs a digit before the mark but none after it: "1250," gives 1250, ".5" gives nothing.
  static const QRegularExpression decimal(QStringLiteral("^(\\d+)[.,]\\d*$"));
  const QRegularExpressionMatch match = decimal.match(text);
  return match.hasMatch() ? WholeNumber(match.captured(1)) : std::nullopt;
}

// The source's bitrate in whole kbit/s. One under 1 kbit/s counts as 1: the
// encoder takes "-b 0" for no bitrate at all and encodes at constant quality.
std::optional<int> SourceKbits(const QString& text) {
  std::optional<int> kbits = WholeNumber(text);
  if (!kbits) kbits = WholePart(text);
  if (kbits) kbits = std::max(*kbits, 1);
  return kbits;
}

QStringList BitrateOptions(int kbits) { return {QStringLiteral("-b"), QString::number(kbits)}; }
QString BitrateLine(const QStringList& options) {
  return QStringLiteral(" Video bitrate: %") + options.join(QLatin1Char(' ')) + QLatin1Char('%');
}

bool IsCodec(int codecIndex) { return codecIndex >= 0 && codecIndex < static_cast<int>(kCodecs.size()); }

}  // namespace

// The table rises, so the last step is the one for the picture's size: 1920 gives 700, 800, 2000,
// 2500, 4500, 5500 and 6500.
QList<int> AutoBitrateSteps(int longerSide) {
  QList<int> steps;
  for (const auto& [side, bitrate] : kAutoBitrates)
    if (longerSide >= side) steps << bitrate;
  return steps;
}

VideoBitrateDecision DecideVideoBitrate(const VideoBitrateInput& in) {
  VideoBitrateDecision out;
  int spin = in.SpinValue;
  // The caller's list gets the raw value while the local copy is clamped, so later steps here see
  // what the control would hold. std::clamp needs a minimum no greater than the maximum.
  auto setSpin = [&](int value) {
    out.SpinWrites << value;
    spin = std::clamp(value, in.SpinMinimum, in.SpinMaximum);
  };

  const int width = WholeNumber(in.SourceWidth).value_or(0);
  // A width that is 0 or unreadable skips the automatic value even when the height is known; an
  // unreadable height counts as 0 and leaves the width to decide.
  if (in.AutoBitrate && in.ProfileIndex == Profiles::kCustom && width != 0)
    for (int value : AutoBitrateSteps(std::max(width, WholeNumber(in.SourceHeight).value_or(0)))) setSpin(value);

  if (in.OriginalBitrate) {
    if (const std::optional<int> original = SourceKbits(in.SourceBitrate)) {
      // Only the spin is held to its limits: with a minimum of 700, a source of 500 shows as 700
      // but is encoded with "-b 500".
      setSpin(*original);
      out.VideoBitrate = BitrateOptions(*original);
      out.Log << QStringLiteral(" Video bitrate: Original used.");
    } else {
      out.VideoBitrate = BitrateOptions(spin);
      out.Log << BitrateLine(out.VideoBitrate);
    }
    return out;
  }

  // The cap decides this run's bitrate only: the spin and the stored value
  // keep what the user set, for the files that follow. It goes through the
  // spin's limits: a source however far under the minimum gets the minimum.
  // The library writes bitrates under 100 kb/s with a fraction ("64.5").
  const int source = SourceKbits(in.SourceBitrate).value_or(kDefaultSourceBitrate);
  // With the spin at 6500 and a minimum of 700, a source of 3000 gives 3000, one of 400 gives 700,
  // and one of 8000 leaves 6500.
  if (source <= spin) {
    spin = std::clamp(source, in.SpinMinimum, in.SpinMaximum);
    out.Log << QStringLiteral(" Video bitrate: the auto bitrate is higher than the original.");
  }
  out.VideoBitrate = BitrateOptions(spin);
  out.Log << BitrateLine(out.VideoBitrate);
  return out;
}

std::optional<QString> AudioBitrateFor(int index) {
  const std::optional<int> kbps = AudioBitrateForIndex(index);
  if (!kbps) return std::nullopt;
  return QString::number(*kbps);
}

QString AudioBitrateArg(int kbps) {
  if (const std::optional<QString> chosen = AudioBitrateFor(AudioBitrateIndex(kbps))) return *chosen;
  // The missing-key value is itself an item index in text form, so it takes the same lookup.
  const int missing = StoredValues::WholeNumber(QLatin1String(StoredValues::kABitrate.missing), -1);
  return AudioBitrateFor(missing).value_or(QString());
}

QStringList MixdownOptions(int index) {
  // Items 0 and 1 are both "auto"; dropping one would shift the later items, and 5 would no longer
  // give "dpl2".
  static const QStringList kMixdowns{QStringLiteral("auto"),   QStringLiteral("auto"),     QStringLiteral("mono"),
                                     QStringLiteral("stereo"), QStringLiteral("dpl1"),     QStringLiteral("dpl2"),
                                     QStringLiteral("5point1"), QStringLiteral("6point1"), QStringLiteral("7point1")};
  if (index < 0 || index >= kMixdowns.size()) return {};
  return {QStringLiteral("-6"), kMixdowns.at(index)};
}

QStringList GainOptions(int gain) { return {QStringLiteral("--gain"), QString::number(gain)}; }

QString AudioEncoderName(int codecIndex) {
  return IsCodec(codecIndex) ? QString::fromLatin1(kCodecs.at(static_cast<size_t>(codecIndex)).Encoder) : QString();
}

// Builds two lists in step, so the nth encoder belongs to the nth track number. Keeping streams 1
// (AC-3) and 3 (AAC) with codec 1 gives "1,3" and "ffac3,faac"; everyInCodec makes the second
// "ffac3,ffac3".
AudioTracks KeptAudioTracks(const OneBased<int, 10>& keep, const OneBased<QString, 10>& formats, int codecIndex,
                            bool everyInCodec) {
  const QString chosen = AudioEncoderName(codecIndex);
  const QString format =
      IsCodec(codecIndex) ? QString::fromLatin1(kCodecs.at(static_cast<size_t>(codecIndex)).SourceFormat) : QString();
  QStringList numbers, encoders;
  for (int k = 1; k <= 10; ++k) {
    if (keep[k] != 1) continue;
    numbers << QString::number(k);
    encoders << (everyInCodec || (!format.isEmpty() && formats[k] == format) ? chosen : QStringLiteral("faac"));
  }
  AudioTracks tracks;
  tracks.TrackArg = numbers.join(QLatin1Char(','));
  // Without a codec the list would be empty words joined by bare commas, so EncoderArg stays empty
  // instead.
  if (!(everyInCodec && chosen.isEmpty())) tracks.EncoderArg = encoders.join(QLatin1Char(','));
  return tracks;
}

QString PerTrack(const QString& value, const QString& tracks) {
  if (tracks.isEmpty()) return value;
  return QStringList(static_cast<int>(tracks.count(QLatin1Char(',')) + 1), value).join(QLatin1Char(','));
}

// The options after the audio bitrate are logged as the command line writes
// them, each after a blank of its own.
QStringList AudioLogLines(const JobOptions& job) {
  auto line = [](const char* label, const QString& value) {
    return QLatin1String(label) + QLatin1Char('%') + value + QLatin1Char('%');
  };
  // The leading blank lands inside the percent signs, as in "% -6 auto%"; no options give "%%".
  auto appended = [](const QStringList& options) {
    return options.isEmpty() ? QString() : QLatin1Char(' ') + options.join(QLatin1Char(' '));
  };
  return {line(" Audio Stream: ", job.AudioStreams),          line(" Audio Codec: ", job.AudioEncoders),
          line(" Audio Bitrate: ", job.AudioBitrate),        line(" Audio Mixdown: ", appended(job.Mixdown)),
          line(" Audio SampleRate: ", appended(job.SampleRate)), line(" Audio Extra dynamic range: ", appended(job.Drc)),
          line(" Audio Gain: ", appended(job.Gain))};
}
