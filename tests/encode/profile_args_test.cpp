#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "encode/ProfileArgs.h"

TEST(OutputFormat, MkvUnlessMp4AndM4vForAppleTvWithMp4) {
  struct Case {
    int format, profile;
    const char* expected;
  };
  for (const Case& c : {Case{0, 10, "mkv"}, Case{1, 10, "m4v"}, Case{1, 9, "m4v"}, Case{1, 11, "m4v"},
                        Case{1, 8, "mp4"}, Case{1, 12, "mp4"}, Case{-1, 12, "mkv"}, Case{1, -1, "mp4"}})
    EXPECT_EQ(OutputFormatFor(c.format, c.profile), QString::fromUtf8(c.expected)) << c.format << "/" << c.profile;
}

TEST(ProfileArgs, EachProfileGivesItsPresetFragmentsAndLogLine) {
  struct Case {
    int profile;
    const char* preset;
    const char* x264Profile;
    const char* level;
    const char* log;
  };
  const Case cases[] = {
      {0, "--preset=\"Normal\"", "", "", " Preset: Normal"},
      {1, "--preset=\"High Profile\"", "", "", " Preset: High"},
      {2, "--preset=\"iPod\"", "--x264-profile baseline", "--h264-level 3.0", " Preset: iPod"},
      {3, "--preset=\"iPhone & iPod Touch\"", "--x264-profile main", "--h264-level 3.1", " Preset: iPod touch"},
      {4, "--preset=\"iPhone & iPod Touch\"", "", "", " Preset: iPhone (old series)"},
      {5, "--preset=\"iPhone 4\"", "", "", " Preset: iPhone4"},
      {6, "--preset=\"iPad\"", "", "", " Preset: iPad (1st gen)"},
      {7, "--preset=\"Android Mid\"", "", "", " Preset: Android Mid"},
      {8, "--preset=\"Android High\"", "", "", " Preset: Android High"},
      {9, "--preset=\"AppleTV\"", "", "", " Preset: Apple TV"},
      {10, "--preset=\"AppleTV 2\"", "", "", " Preset: Apple TV 2"},
      {11, "--preset=\"AppleTV 3\"", "", "", " Preset: Apple TV 3"},
  };
  for (const Case& c : cases) {
    const ProfileArgs args = ProfileArgsFor(c.profile, QStringLiteral("--preset=\"Old\""));
    EXPECT_EQ(args.PresetArg, QString::fromUtf8(c.preset)) << c.profile;
    EXPECT_EQ(args.X264ProfileArg, QString::fromUtf8(c.x264Profile)) << c.profile;
    EXPECT_EQ(args.H264LevelArg, QString::fromUtf8(c.level)) << c.profile;
    EXPECT_EQ(args.LogLine, QString::fromUtf8(c.log)) << c.profile;
    // The custom profile's fragments never carry over to a device profile.
    EXPECT_TRUE(args.EncoderArg.isEmpty() && args.TitleArg.isEmpty() && args.X264OptionsArg.isEmpty() &&
                args.AnamorphicArg.isEmpty() && args.VfrArg.isEmpty())
        << c.profile;
  }
}

TEST(ProfileArgs, CustomProfileHasNoPresetAndItsFiveFragments) {
  const ProfileArgs args = ProfileArgsFor(12, QStringLiteral("--preset=\"iPod\""));
  EXPECT_TRUE(args.PresetArg.isEmpty());
  EXPECT_TRUE(args.X264ProfileArg.isEmpty());
  EXPECT_TRUE(args.H264LevelArg.isEmpty());
  EXPECT_EQ(args.EncoderArg, QStringLiteral("-e x264"));
  EXPECT_EQ(args.TitleArg, QStringLiteral("-t 1 --angle 1 -c 1-16"));
  EXPECT_EQ(args.X264OptionsArg, QStringLiteral("-x b-adapt=2:rc-lookahead=50 --verbose=0"));
  EXPECT_EQ(args.AnamorphicArg, QStringLiteral("--loose-anamorphic --modulus 16"));
  EXPECT_EQ(args.VfrArg, QStringLiteral("--vfr"));
  EXPECT_EQ(args.LogLine, QStringLiteral(" Preset: Custom"));
}

TEST(ProfileArgs, NoProfileKeepsThePreviousPresetClearsTheRestAndLogsNothing) {
  for (int none : {-1, 13}) {
    const ProfileArgs args = ProfileArgsFor(none, QStringLiteral("--preset=\"iPod\""));
    EXPECT_EQ(args.PresetArg, QStringLiteral("--preset=\"iPod\""));
    EXPECT_TRUE(args.X264ProfileArg.isEmpty() && args.H264LevelArg.isEmpty() && args.EncoderArg.isEmpty());
    EXPECT_TRUE(args.LogLine.isEmpty());
  }
}

TEST(PresetName, ComesBackFromItsFragment) {
  EXPECT_EQ(PresetNameOf(PresetFragment(QStringLiteral("iPhone & iPod Touch"))), QStringLiteral("iPhone & iPod Touch"));
  EXPECT_EQ(PresetNameOf(QString()), QString());
}

TEST(PresetFile, DefinesExactlyTheNamesTheProfilesUse) {
  QFile file(QStringLiteral(QV_PRESET_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QSet<QString> defined;
  for (const QJsonValue& preset : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("PresetList")).toArray())
    defined.insert(preset.toObject().value(QStringLiteral("PresetName")).toString());
  QSet<QString> used;
  for (int profile = 0; profile < 12; ++profile) used.insert(PresetNameOf(ProfileArgsFor(profile, QString()).PresetArg));
  EXPECT_EQ(defined, used);
  EXPECT_EQ(used.size(), 11);
}
