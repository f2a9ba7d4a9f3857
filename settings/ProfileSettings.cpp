/*
 * Overlays a profile's set-up on a copy of the settings and returns the copy. Only the value of
 * each control is taken; whether the control is enabled matters to the panel alone.
 */
#include "settings/ProfileSettings.h"

#include "settings/ItemSettings.h"
#include "settings/Profiles.h"

FileSettings WithProfile(FileSettings settings, int profile) {
  // Returns before Setup is called, whose assert demands an index inside the box.
  if (profile < 0 || profile >= Profiles::kProfileCount) return settings;
  settings.Presets = profile;
  const Profiles::ProfileSetup& setup = Profiles::Setup(profile);
  for (int i = 0; i < Profiles::kControlCount; ++i) {
    const int value = setup.at(static_cast<std::size_t>(i)).value;
    // Without this skip, kKeep (-1) would be stored as a codec, bitrate or format.
    if (value == Profiles::kKeep) continue;
    switch (static_cast<Profiles::ProfileControl>(i)) {
      case Profiles::ProfileControl::Resize:
      case Profiles::ProfileControl::Tune: break;  // enabling only
      case Profiles::ProfileControl::AudioBitrate:
        // The set-up holds an item index but the settings hold kbit/s: index 2 becomes 192.
        settings.AudioBitrate = AudioBitrateForIndex(value).value_or(settings.AudioBitrate);
        break;
      case Profiles::ProfileControl::AutoBitrate: settings.AutoBitrate = value == 1; break;
      case Profiles::ProfileControl::OriginalBitrate: settings.OriginalBitrate = value == 1; break;
      case Profiles::ProfileControl::AudioCodec: settings.AudioCodec = value; break;
      // Item 1 is the group's "No" choice, which the field stores as true.
      case Profiles::ProfileControl::TwoPass: settings.TwoPass = value == 1; break;
      case Profiles::ProfileControl::VideoBitrate: settings.VideoBitrate = value; break;
      case Profiles::ProfileControl::Decomb: settings.Decomb = value == 1; break;
      case Profiles::ProfileControl::NoCrop: settings.NoCrop = value == 1; break;
      case Profiles::ProfileControl::Format: settings.FileFormat = value; break;
    }
  }
  return settings;
}
