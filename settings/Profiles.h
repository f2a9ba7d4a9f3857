#pragma once
// The panel set-ups of the profiles of the profile box, as data.
// A set-up goes through the controls in the order of ProfileControl; for
// each it first puts the value (if any), then enables or disables the control
// (if it says so).

#include <array>

#include "settings/BuiltInPresets.h"

namespace Profiles {

// The controls a set-up touches, in the order it touches them.
enum class ProfileControl {
  Resize,           // ResizeBox: enabling only
  AudioBitrate,     // ABitrateBox: item index
  AutoBitrate,      // AutoBitrateBox: 1 ticked, 0 unticked
  OriginalBitrate,  // OriginalBitrateBox: 1 ticked, 0 unticked
  AudioCodec,       // AudioCodecBox: item index
  TwoPass,          // TWOpassGroupBox: item index
  VideoBitrate,     // VBitrateSpin: value
  Decomb,           // DecombBox: 1 ticked, 0 unticked
  NoCrop,           // NoCropBox: 1 ticked, 0 unticked
  Format,           // FormatGroupBox: item index
  Tune,             // TuneBox: enabling only
};
constexpr int kControlCount = 11;

constexpr int kKeep = -1;  // the value is left as it is
enum class Enabling { Keep, Enable, Disable };

struct ControlSetup {
  int value = kKeep;
  Enabling enabling = Enabling::Keep;
};

// Index: ProfileControl.
using ProfileSetup = std::array<ControlSetup, kControlCount>;

constexpr int kCustomProfile = 12;

// The set-up of profile 0 .. kProfileCount - 1.
const ProfileSetup& Setup(int profile);

}  // namespace Profiles
