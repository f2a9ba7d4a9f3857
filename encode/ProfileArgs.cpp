/*
 * Turns a profile item into text fragments for a command line and picks the output extension. Both
 * lookups ask for a built-in preset first and fall back to the plain rules when there is none, so
 * a built-in preset takes precedence over a table row with the same index. PresetFragment and
 * PresetNameOf are inverses: one wraps a name in the option and quotes, the other unwraps it.
 */
#include "encode/ProfileArgs.h"

#include <array>

#include "settings/BuiltInPresets.h"

namespace {

// Rows are found by position, so their order must stay that of the profile items. The option
// fields hold the option and its value in one string, empty for none.
struct ProfileRow {
  const char* PresetName;  // null: the custom profile, which uses no preset
  const char* X264Profile;
  const char* H264Level;
  const char* LogName;
};

// By item index of the profile box.
constexpr std::array<ProfileRow, 13> kProfiles{{
    {"Normal", "", "", "Normal"},
    {"High Profile", "", "", "High"},
    {"iPod", "--x264-profile baseline", "--h264-level 3.0", "iPod"},
    {"iPhone & iPod Touch", "--x264-profile main", "--h264-level 3.1", "iPod touch"},
    {"iPhone & iPod Touch", "", "", "iPhone (old series)"},
    {"iPhone 4", "", "", "iPhone4"},
    {"iPad", "", "", "iPad (1st gen)"},
    {"Android Mid", "", "", "Android Mid"},
    {"Android High", "", "", "Android High"},
    {"AppleTV", "", "", "Apple TV"},
    {"AppleTV 2", "", "", "Apple TV 2"},
    {"AppleTV 3", "", "", "Apple TV 3"},
    {nullptr, "", "", "Custom"},
}};

const QString kPresetOption = QStringLiteral("--preset=");

}  // namespace

QString OutputFormatFor(int formatIndex, int profileIndex) {
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profileIndex)) {
    Profiles::Container container = preset->Default;
    // A preset with one container ignores the format item. Otherwise items 0 and 1 are cast
    // straight to Container, so its values must keep that order, and another index such as -1
    // leaves the preset's default.
    if (Profiles::HasOneContainer(*preset))
      container = preset->AllowsMkv ? Profiles::Container::Mkv : Profiles::Container::Mp4;
    else if (formatIndex == 0 || formatIndex == 1)
      container = static_cast<Profiles::Container>(formatIndex);
    return container == Profiles::Container::Mkv ? QStringLiteral("mkv") : QStringLiteral("mp4");
  }
  if (formatIndex != 1) return QStringLiteral("mkv");
  // With format item 1, profile 10 gives "m4v" and profile 8 gives "mp4".
  return profileIndex >= 9 && profileIndex <= 11 ? QStringLiteral("m4v") : QStringLiteral("mp4");
}

QString PresetFragment(const QString& presetName) {
  return kPresetOption + QLatin1Char('"') + presetName + QLatin1Char('"');
}

QString PresetNameOf(const QString& presetArg) {
  if (!presetArg.startsWith(kPresetOption)) return QString();
  QString name = presetArg.mid(kPresetOption.size());
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
    name = name.mid(1, name.size() - 2);
  return name;
}

bool PresetDecidesVideo(int profileIndex) { return Profiles::BuiltInPresetOf(profileIndex) != nullptr; }

ProfileArgs ProfileArgsFor(int profileIndex, const QString& previousPresetArg) {
  ProfileArgs args;
  // Set first so that an index outside the table returns with the earlier preset still in place.
  args.PresetArg = previousPresetArg;
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profileIndex)) {
    args.PresetArg = PresetFragment(QString::fromUtf8(preset->PresetName));
    args.LogLine = QStringLiteral(" Preset: ") + QString::fromUtf8(preset->Caption);
    return args;
  }
  if (profileIndex < 0 || profileIndex >= static_cast<int>(kProfiles.size())) return args;

  const ProfileRow& row = kProfiles.at(static_cast<size_t>(profileIndex));
  // The custom row's null name clears the carried preset instead of keeping it.
  args.PresetArg = row.PresetName ? PresetFragment(QString::fromUtf8(row.PresetName)) : QString();
  args.X264ProfileArg = QString::fromUtf8(row.X264Profile);
  args.H264LevelArg = QString::fromUtf8(row.H264Level);
  // The custom profile has no preset to supply these settings, so they are spelled out here.
  if (profileIndex == Profiles::kCustom) {
    args.EncoderArg = QStringLiteral("-e x264");
    args.TitleArg = QStringLiteral("-t 1 --angle 1 -c 1-16");
    args.X264OptionsArg = QStringLiteral("-x b-adapt=2:rc-lookahead=50 --verbose=0");
    args.AnamorphicArg = QStringLiteral("--loose-anamorphic --modulus 16");
    args.VfrArg = QStringLiteral("--vfr");
  }
  args.LogLine = QStringLiteral(" Preset: ") + QString::fromUtf8(row.LogName);
  return args;
}
