/*
 * Checks a queued entry's settings one by one and puts the missing set's value in place of one out
 * of range. The order matters twice: the profile is brought into range before the machine is asked
 * about it, and the audio codec before the bitrate, whose choices depend on it.
 */
#include "queue/QueuedSettings.h"

#include "encode/BitrateAudioArgs.h"
#include "settings/IniFile.h"
#include "settings/ItemSettings.h"
#include "settings/PanelRules.h"
#include "settings/StoredValues.h"

using namespace StoredValues;

namespace {
bool Within(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

// -1 is the panel's "no item" for a box, kept as the list had it.
FileSettings WithinRange(FileSettings read, const FileSettings& missing,
                         const std::function<bool(int profile)>& profileUsable) {
  // member is a pointer to a FileSettings field, so one lambda serves numbers and texts alike;
  // valid is worked out before the call, from the value as it stands.
  const auto keep = [&](auto member, bool valid) {
    if (!valid) read.*member = missing.*member;
  };
  keep(&FileSettings::Presets, Within(read.Presets, 0, Profiles::kProfileCount - 1));
  if (!profileUsable(read.Presets)) read.Presets = kFallbackProfile;
  keep(&FileSettings::FileFormat, Within(read.FileFormat, 0, 1));
  keep(&FileSettings::VideoBitrate, Within(read.VideoBitrate, kVBitrateMin, kVBitrateMax));
  if (read.OriginalBitrate) read.AutoBitrate = false;
  keep(&FileSettings::Resize, ResizeChoicePosition(read.Resize) >= 0);
  keep(&FileSettings::ResizeBoxCount, Within(read.ResizeBoxCount, 1, static_cast<int>(ResizeChoiceTable().size())));
  keep(&FileSettings::VideoWidth, read.VideoWidth >= 0);
  keep(&FileSettings::AudioCodec, Within(read.AudioCodec, -1, 2));
  // 0 is no bitrate; AC3 offers three more than the other codecs.
  const int bitrateChoices = static_cast<int>(PanelRules::AudioBitrateChoices(read.AudioCodec).size());
  // A bitrate that is not in the table has a negative index, and one past the codec's choices
  // fails the upper bound; both take missing's.
  keep(&FileSettings::AudioBitrate,
       read.AudioBitrate == 0 || Within(AudioBitrateIndex(read.AudioBitrate), 0, bitrateChoices - 1));
  keep(&FileSettings::AudioLang, read.AudioLang.size() <= IniFile::kMaxValueLength);
  keep(&FileSettings::SubtitleLang, read.SubtitleLang.size() <= IniFile::kMaxValueLength);
  keep(&FileSettings::SubSettings, Within(read.SubSettings, 0, 3));
  keep(&FileSettings::Tune, Within(read.Tune, -1, 2));
  keep(&FileSettings::Mixdown, read.Mixdown == -1 || !MixdownOptions(read.Mixdown).isEmpty());
  keep(&FileSettings::Gain, Within(read.Gain, kGainMin, kGainMax));
  return read;
}
