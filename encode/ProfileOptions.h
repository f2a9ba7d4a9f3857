#pragma once
// The encoder options that belong to a device profile, and the output
// format that the container and profile choices give.

#include <QString>
#include <QStringList>

#include "settings/BuiltInPresets.h"

namespace Profiles {
constexpr int kCustom = 12;
}

// Classic profiles: "mp4" for the MP4 container (item 1), "m4v" for MP4 with
// an Apple TV profile (items 9 to 11), otherwise "mkv". A built-in preset
// that allows one container gives that one whatever the box says; one that
// allows both follows the box (item 0 "mkv", item 1 "mp4") and gives the
// preset's default when the box has no choice.
QString OutputFormatFor(int formatIndex, int profileIndex);

// Every extension OutputFormatFor gives, for any profile and choice.
QStringList OutputFormats();

// True for the profiles whose built-in preset decides the video (13 on):
// the job then carries no encoder, bitrate, width, x264, tune, two-pass,
// frame rate, crop or anamorphic option, which would override it.
bool PresetDecidesVideo(int profileIndex);

struct ProfileOptions {
  QString PresetName;  // loaded from the preset file; empty for none
  QStringList X264Profile;
  QStringList H264Level;
  QStringList Encoder;
  QStringList Title;
  QStringList X264Options;
  QStringList Anamorphic;
  QStringList Vfr;
  QString LogLine;  // empty when no profile is selected
};

// The options of a profile item (0 to 12, and the built-in presets after
// them, which give their preset and nothing else). Outside that range no
// profile is selected: no options, and nothing is logged.
ProfileOptions ProfileOptionsFor(int profileIndex);

// The name the preset file ships a device profile's preset under: the
// encoder's own preset, exported with the foreign-audio subtitle search
// turned off, so that no subtitle is burned in unless the job asks for it.
QString ShippedPresetName(const Profiles::BuiltInPreset& preset);
