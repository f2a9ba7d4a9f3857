#pragma once
// The encoder fragments that belong to a device profile, and the output
// format that the container and profile choices give.

#include <QString>

namespace Profiles {
constexpr int kCustom = 12;
}

// "mp4" for the MP4 container (item 1), "m4v" for MP4 with an Apple TV
// profile (items 9 to 11), otherwise "mkv".
QString OutputFormatFor(int formatIndex, int profileIndex);

// "--preset=" and the name in double quotes, as the logged command line
// shows it.
QString PresetFragment(const QString& presetName);
// The preset name of such a fragment; empty when the fragment holds none.
QString PresetNameOf(const QString& presetArg);

struct ProfileArgs {
  QString PresetArg;
  QString X264ProfileArg;
  QString H264LevelArg;
  QString EncoderArg;
  QString TitleArg;
  QString X264OptionsArg;
  QString AnamorphicArg;
  QString VfrArg;
  QString LogLine;  // empty when no profile is selected
};

// The fragments of a profile item (0 to 12). Outside that range no profile
// is selected: every fragment is cleared except the preset, which stays
// previousPresetArg, and nothing is logged.
ProfileArgs ProfileArgsFor(int profileIndex, const QString& previousPresetArg);
