#include "settings/Profiles.h"

#include <cassert>
#include <cstddef>

namespace Profiles {
namespace {

constexpr ControlSetup kNone{};
constexpr ControlSetup E{kKeep, Enabling::Enable};
constexpr ControlSetup D{kKeep, Enabling::Disable};
constexpr ControlSetup ValueE(int value) { return {value, Enabling::Enable}; }
constexpr ControlSetup ValueD(int value) { return {value, Enabling::Disable}; }

// Columns: Resize, AudioBitrate, AutoBitrate, OriginalBitrate, AudioCodec,
// TwoPass, VideoBitrate, Decomb, NoCrop, Format, Tune.
constexpr std::array<ProfileSetup, kFirstBuiltInPreset> kClassicSetups{{
    // 0 Normal profile: the container is left alone.
    {E, ValueD(2), ValueD(0), ValueD(0), E, ValueD(1), D, ValueE(0), ValueE(0), kNone, E},
    // 1 High profile
    {E, ValueD(2), ValueD(0), ValueD(0), E, ValueD(1), D, ValueE(1), ValueE(0), E, E},
    // 2 iPod: the only set-up that puts a video bitrate.
    {D, ValueD(1), ValueD(0), ValueD(0), ValueD(0), ValueD(1), ValueD(700), ValueD(0), ValueD(0), ValueD(1), E},
    // 3 iPod touch
    {D, ValueD(1), ValueD(0), ValueD(0), ValueD(0), ValueD(1), D, ValueD(0), ValueE(0), ValueD(1), E},
    // 4 iPhone (old series): the codec is locked without choosing one.
    {D, ValueD(1), ValueD(0), ValueD(0), D, ValueD(1), D, ValueD(0), ValueD(0), ValueD(1), E},
    // 5 iPhone4
    {D, ValueD(1), ValueD(0), ValueD(0), E, ValueD(1), D, ValueD(0), ValueD(0), ValueD(1), E},
    // 6 iPad
    {D, ValueD(1), ValueD(0), ValueD(0), E, ValueD(1), D, ValueD(0), ValueD(0), ValueD(1), E},
    // 7 Android Mid
    {D, ValueD(0), ValueD(0), ValueD(0), E, ValueD(1), D, ValueD(0), ValueD(0), E, E},
    // 8 Android High
    {D, ValueD(1), ValueD(0), ValueD(0), E, ValueD(1), D, ValueD(0), ValueD(0), E, E},
    // 9 Apple TV
    {D, ValueD(2), ValueD(0), ValueD(0), E, ValueD(1), D, ValueE(0), ValueE(0), ValueD(1), E},
    // 10 Apple TV 2
    {D, ValueD(2), ValueD(0), ValueD(0), E, ValueD(1), D, ValueE(0), ValueE(0), ValueD(1), E},
    // 11 Apple TV 3
    {D, ValueD(2), ValueD(0), ValueD(0), E, ValueD(1), D, ValueE(0), ValueE(0), ValueD(1), E},
    // 12 Custom profile: everything usable again.
    {E, E, E, E, E, ValueE(1), E, ValueE(1), ValueE(0), E, E},
}};

// A built-in preset decides size, rate control, filters and tune, so their
// controls are cleared and locked; the audio stays the user's, and so does
// the container where the preset allows both.
constexpr ProfileSetup BuiltInPresetSetup(const BuiltInPreset& preset) {
  const ControlSetup format = HasOneContainer(preset) ? ValueD(static_cast<int>(preset.AllowsMkv ? Container::Mkv
                                                                                                 : Container::Mp4))
                                                      : E;
  return {D, E, ValueD(0), ValueD(0), E, ValueD(1), D, ValueD(0), ValueD(0), format, D};
}

constexpr std::array<ProfileSetup, kProfileCount> AllSetups() {
  std::array<ProfileSetup, kProfileCount> setups{};
  for (std::size_t i = 0; i < kClassicSetups.size(); ++i) setups[i] = kClassicSetups[i];
  for (std::size_t i = 0; i < kBuiltInPresets.size(); ++i)
    setups[kClassicSetups.size() + i] = BuiltInPresetSetup(kBuiltInPresets[i]);
  return setups;
}

constexpr std::array<ProfileSetup, kProfileCount> kSetups = AllSetups();

}  // namespace

const ProfileSetup& Setup(int profile) {
  assert(profile >= 0 && profile < kProfileCount);
  return kSetups.at(static_cast<std::size_t>(profile));
}

}  // namespace Profiles
