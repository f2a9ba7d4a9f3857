/*
 * Checks how a profile's index becomes a container and the fragments of the encoder's command
 * line. The indexes fall into three groups: 0 to 11 use presets from the program's own preset
 * file, 12 is the custom profile without a preset, and from 13 up the encoder's built-in presets
 * decide the video. The last test compares the names of the first group with the preset file, so
 * the table and the file have to change together.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "settings/BuiltInPresets.h"
#include "encode/ProfileArgs.h"

// Format 1 gives mp4, or m4v for profiles 9 to 11; the rows for 8 and 12 hold the edges of that
// range. A format of -1 counts as mkv here.
TEST(OutputFormat, MkvUnlessMp4AndM4vForAppleTvWithMp4) {
  struct Case {
    int format, profile;
    const char* expected;
  };
  for (const Case& c : {Case{0, 10, "mkv"}, Case{1, 10, "m4v"}, Case{1, 9, "m4v"}, Case{1, 11, "m4v"},
                        Case{1, 8, "mp4"}, Case{1, 12, "mp4"}, Case{-1, 12, "mkv"}, Case{1, -1, "mp4"}})
    EXPECT_EQ(OutputFormatFor(c.format, c.profile), QString::fromUtf8(c.expected)) << c.format << "/" << c.profile;
}

// With -1 the container is the preset's own default, not mkv as for the custom profile. A choice
// the preset cannot take is passed over: format 0 on profile 15 still gives mp4.
TEST(OutputFormat, BuiltInPresetsForceTheirOnlyContainerAndOtherwiseFollowTheBox) {
  struct Case {
    int format, profile;
    const char* expected;
  };
  const Case cases[] = {
      {0, 13, "mkv"}, {1, 13, "mp4"}, {-1, 13, "mp4"},  // General 1080p: both, MP4 by default
      {-1, 19, "mkv"}, {1, 19, "mp4"},                   // Roku 4K HEVC: both, MKV by default
      {0, 15, "mp4"}, {1, 15, "mp4"},                    // Apple 1080p60: MP4 only, never "m4v"
      {1, 22, "mkv"}, {-1, 22, "mkv"},                   // H.265 MKV: MKV only
  };
  for (const Case& c : cases)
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
  // Profiles 3 and 4 share one preset name; 3 differs by the main profile and level 3.1 added to
  // it. 12 is absent because it has no preset and is tested by itself.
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
      {13, "--preset=\"Fast 1080p30\"", "", "", " Preset: General 1080p"},
      {19, "--preset=\"Roku 2160p60 4K HEVC Surround\"", "", "", " Preset: Roku 4K HEVC"},
      {22, "--preset=\"H.265 MKV 1080p30\"", "", "", " Preset: H.265 MKV (archive)"},
      {23, "--preset=\"H.265 NVENC 1080p\"", "", "", " Preset: H.265 NVENC 1080p"},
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
  // The earlier iPod preset must not survive: the custom profile clears it, while an index without
  // a profile keeps it.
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

TEST(ProfileArgs, OnlyTheBuiltInPresetsLeaveTheVideoToThePreset) {
  // The range runs one step past each end, so -1 and kProfileCount are checked as not built in.
  // With 26 profiles, 13 to 25 are the built-in ones.
  for (int profile = -1; profile <= Profiles::kProfileCount; ++profile) {
    const bool builtIn = profile >= 13 && profile < Profiles::kProfileCount;
    EXPECT_EQ(PresetDecidesVideo(profile), builtIn) << profile;
    if (!builtIn) continue;
    const ProfileArgs args = ProfileArgsFor(profile, QString());
    EXPECT_FALSE(args.PresetArg.isEmpty()) << profile;
    EXPECT_TRUE(args.X264ProfileArg.isEmpty() && args.H264LevelArg.isEmpty() && args.EncoderArg.isEmpty() &&
                args.TitleArg.isEmpty() && args.X264OptionsArg.isEmpty() && args.AnamorphicArg.isEmpty() &&
                args.VfrArg.isEmpty())
        << profile;
  }
  EXPECT_EQ(Profiles::kProfileCount, 26);
}

TEST(ProfileArgs, NoProfileKeepsThePreviousPresetClearsTheRestAndLogsNothing) {
  for (int none : {-1, Profiles::kProfileCount}) {
    const ProfileArgs args = ProfileArgsFor(none, QStringLiteral("--preset=\"iPod\""));
    EXPECT_EQ(args.PresetArg, QStringLiteral("--preset=\"iPod\""));
    EXPECT_TRUE(args.X264ProfileArg.isEmpty() && args.H264LevelArg.isEmpty() && args.EncoderArg.isEmpty());
    EXPECT_TRUE(args.LogLine.isEmpty());
  }
}

TEST(PresetName, ComesBackFromItsFragment) {
  // The name goes into its quoted fragment and back, with an ampersand and blanks in it; an empty
  // fragment gives an empty name.
  EXPECT_EQ(PresetNameOf(PresetFragment(QStringLiteral("iPhone & iPod Touch"))), QStringLiteral("iPhone & iPod Touch"));
  EXPECT_EQ(PresetNameOf(QString()), QString());
}

TEST(PresetFile, DefinesExactlyTheNamesTheProfilesUse) {
  QFile file(QStringLiteral(QV_PRESET_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QSet<QString> defined;
  // A missing list or a file that is not valid JSON gives an empty set here, which then fails the
  // comparison below.
  for (const QJsonValue& preset : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("PresetList")).toArray())
    defined.insert(preset.toObject().value(QStringLiteral("PresetName")).toString());
  QSet<QString> used;
  // Stops before 12, whose empty preset would add an empty name. The twelve profiles give 11 names
  // because 3 and 4 share one.
  for (int profile = 0; profile < 12; ++profile) used.insert(PresetNameOf(ProfileArgsFor(profile, QString()).PresetArg));
  // Compared as whole sets, so a preset in the file that no profile uses fails the test as well as
  // one that is missing.
  EXPECT_EQ(defined, used);
  EXPECT_EQ(used.size(), 11);
  // The built-in presets are the encoder's own: it would pass over a preset of
  // ours of the same name without a word.
  for (const Profiles::BuiltInPreset& preset : Profiles::kBuiltInPresets)
    EXPECT_FALSE(defined.contains(QString::fromUtf8(preset.PresetName))) << preset.PresetName;
}
