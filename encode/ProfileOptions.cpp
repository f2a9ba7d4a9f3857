/*
 * Turns a profile's index into its encoder arguments and its output extension. Each lookup by
 * index first asks Profiles::BuiltInPresetOf; an index it does not know falls back to the classic
 * rules and the table kProfiles. Because they share that one question, the extension, the options
 * and PresetDecidesVideo agree on which profiles are built-in presets.
 */
#include "encode/ProfileOptions.h"

#include <array>

#include "settings/BuiltInPresets.h"

namespace {

// PresetName goes to the encoder and LogName only into the log line, so two rows may share a
// preset: items 3 and 4 do, and differ in their x264 profile and level.
struct ProfileRow {
  const char* PresetName;  // null: the custom profile, which uses no preset
  const char* X264Profile;  // "" for none
  const char* H264Level;
  const char* LogName;
};

// By item index of the profile box.
constexpr std::array<ProfileRow, 13> kProfiles{{
    {"Normal", "", "", "Normal"},
    {"High Profile", "", "", "High"},
    {"iPod", "baseline", "3.0", "iPod"},
    {"iPhone & iPod Touch", "main", "3.1", "iPod touch"},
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

// Option and value become two list items, or no item at all for "", so an option never stands
// without its value. The value must not be null, as its first character is read.
QStringList Option(const QString& option, const char* value) {
  if (!*value) return {};
  return {option, QString::fromUtf8(value)};
}

}  // namespace

QString OutputFormatFor(int formatIndex, int profileIndex) {
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profileIndex)) {
    // The default survives only when both containers are allowed and formatIndex is neither 0 nor
    // 1, such as -1. The cast below needs the enumerators to have the values of the box's items.
    Profiles::Container container = preset->Default;
    if (Profiles::HasOneContainer(*preset))
      container = preset->AllowsMkv ? Profiles::Container::Mkv : Profiles::Container::Mp4;
    else if (formatIndex == 0 || formatIndex == 1)
      container = static_cast<Profiles::Container>(formatIndex);
    return container == Profiles::Container::Mkv ? QStringLiteral("mkv") : QStringLiteral("mp4");
  }
  if (formatIndex != 1) return QStringLiteral("mkv");
  return profileIndex >= 9 && profileIndex <= 11 ? QStringLiteral("m4v") : QStringLiteral("mp4");
}

QStringList OutputFormats() {
  QStringList formats;
  // Format -1 is tried too, so that a preset's default container is covered.
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile)
    for (int format = -1; format <= 1; ++format)
      if (const QString extension = OutputFormatFor(format, profile); !formats.contains(extension))
        formats << extension;
  return formats;
}

QString ShippedPresetName(const Profiles::BuiltInPreset& preset) {
  return QStringLiteral("Quillvane ") + QString::fromUtf8(preset.PresetName);
}

bool PresetDecidesVideo(int profileIndex) { return Profiles::BuiltInPresetOf(profileIndex) != nullptr; }

ProfileOptions ProfileOptionsFor(int profileIndex) {
  ProfileOptions options;
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profileIndex)) {
    options.PresetName = ShippedPresetName(*preset);
    options.LogLine = QStringLiteral(" Preset: ") + QString::fromUtf8(preset->Caption);
    return options;
  }
  // The built-in presets have returned by now, as their indexes lie past this table. A negative
  // index must stop here, before the cast to size_t makes it huge and at() throws.
  if (profileIndex < 0 || profileIndex >= static_cast<int>(kProfiles.size())) return options;

  const ProfileRow& row = kProfiles.at(static_cast<size_t>(profileIndex));
  if (row.PresetName) options.PresetName = QString::fromUtf8(row.PresetName);
  options.X264Profile = Option(QStringLiteral("--x264-profile"), row.X264Profile);
  options.H264Level = Option(QStringLiteral("--h264-level"), row.H264Level);
  // kCustom has to stay the index of the row without a preset name: with no preset to load, the
  // settings are spelled out here.
  if (profileIndex == Profiles::kCustom) {
    options.Encoder = {QStringLiteral("-e"), QStringLiteral("x264")};
    options.Title = {QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("--angle"), QStringLiteral("1"),
                     QStringLiteral("-c"), QStringLiteral("1-16")};
    options.X264Options = {QStringLiteral("-x"), QStringLiteral("b-adapt=2:rc-lookahead=50"), QStringLiteral("--verbose=0")};
    // A modulus of 2 keeps every even size as it is: 16 would make a
    // 1080x1920 phone clip 1088x1936 with pixels that are not square.
    options.Anamorphic = {QStringLiteral("--loose-anamorphic"), QStringLiteral("--modulus"), QStringLiteral("2")};
    options.Vfr = {QStringLiteral("--vfr")};
  }
  options.LogLine = QStringLiteral(" Preset: ") + QString::fromUtf8(row.LogName);
  return options;
}
