#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "settings/BuiltInPresets.h"
#include "JobSetup.h"
#include "encode/JobPlan.h"
#include "encode/ProfileOptions.h"

TEST(OutputFormat, MkvUnlessMp4AndM4vForAppleTvWithMp4) {
  struct Case {
    int format, profile;
    const char* expected;
  };
  for (const Case& c : {Case{0, 10, "mkv"}, Case{1, 10, "m4v"}, Case{1, 9, "m4v"}, Case{1, 11, "m4v"},
                        Case{1, 8, "mp4"}, Case{1, 12, "mp4"}, Case{-1, 12, "mkv"}, Case{1, -1, "mp4"}})
    EXPECT_EQ(OutputFormatFor(c.format, c.profile), QString::fromUtf8(c.expected)) << c.format << "/" << c.profile;
}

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

namespace {

// A full conversion of a 1080p source with one audio stream, planned as a
// batch plans it, with a chosen width of 1280 and every filter asked for.
JobPlan PlannedFor(int profile, int format, const QString& frameRate = QStringLiteral("25.000")) {
  FileSettings settings = PlainSettings(profile, format);
  settings.Resize = 1280;
  settings.TwoPass = false;
  settings.NoCrop = true;
  settings.Decomb = true;
  settings.Tune = 1;
  MediaFacts facts = OneAudioFacts(QStringLiteral("00:10:00"), QStringLiteral("1920"), QStringLiteral("8000"));
  facts.FrameRate = frameRate;
  PlanContext context;
  context.WidthChosen = true;
  context.ProgramName = QStringLiteral("HandBrakeCLI");
  context.PresetFile = QStringLiteral("/app/lib/presets.json");
  context.Exists = [](const QString&) { return false; };
  return PlanJob(QStringLiteral("/v/clip.avi"), facts, settings, RunKind::Full, context);
}

// The value after an option in an argument list; empty when it is absent.
QString ValueOf(const QStringList& args, const char* option) {
  const int at = args.indexOf(QString::fromUtf8(option));
  return at < 0 ? QString() : args.value(at + 1);
}

}  // namespace

// What a few devices need, as the encoder is told it.
TEST(ProfileJobs, EachDeviceGetsItsPresetAndWhatItNeeds) {
  const struct {
    const char* name;
    int profile, format;
    const char* preset;  // "--preset=..."; empty for none
    const char* output;
    QList<std::pair<const char*, const char*>> options;  // option and value; an empty value: absent
  } cases[] = {
      {"iPod: H.264 baseline at level 3.0", 2, 1, "--preset=iPod", "/v/clip.mp4",
       {{"--x264-profile", "baseline"}, {"--h264-level", "3.0"}, {"-w", "1280"}, {"-b", "700"}, {"-r", "25"}, {"-e", ""}}},
      {"Apple TV 2 writes .m4v", 10, 1, "--preset=AppleTV 2", "/v/clip.m4v",
       {{"--x264-profile", ""}, {"-w", "1280"}}},
      {"custom: our own x264 set-up, no preset", 12, 0, "", "/v/clip.mkv",
       {{"-e", "x264"}, {"-x", "b-adapt=2:rc-lookahead=50"}, {"--modulus", "2"}, {"--x264-tune", "film"},
        {"--crop", "0:0:0:0"}, {"-w", "1280"}}},
      {"General 1080p: the preset decides the video", 13, 1, "--preset=Quillvane Fast 1080p30", "/v/clip.mp4",
       {{"-e", ""}, {"-b", ""}, {"-w", ""}, {"-r", ""}, {"--crop", ""}, {"--x264-tune", ""}, {"-x", ""}, {"-a", "1"}}},
      {"H.265 MKV is MKV whatever the box says", 22, 1, "--preset=Quillvane H.265 MKV 1080p30", "/v/clip.mkv",
       {{"-w", ""}, {"-b", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JobPlan plan = PlannedFor(c.profile, c.format);
    const QStringList& args = plan.Arguments;
    EXPECT_EQ(plan.OutputPath, QString::fromUtf8(c.output));
    EXPECT_EQ(ValueOf(args, "-o"), QString::fromUtf8(c.output));
    if (*c.preset) {
      EXPECT_TRUE(args.contains(QString::fromUtf8(c.preset)));
      EXPECT_EQ(ValueOf(args, "--preset-import-file"), QStringLiteral("/app/lib/presets.json"));
    } else {
      EXPECT_FALSE(args.join(QLatin1Char(' ')).contains(QStringLiteral("--preset")));
    }
    for (const auto& [option, value] : c.options) EXPECT_EQ(ValueOf(args, option), QString::fromUtf8(value)) << option;
    // Two-pass is the custom and classic profiles' only.
    EXPECT_EQ(args.contains(QStringLiteral("-2")), c.profile < 13);
  }
}

TEST(ProfileJobs, NoProfileHasNoPresetAndLogsNone) {
  const JobPlan plan = PlannedFor(-1, 0);
  EXPECT_FALSE(plan.Arguments.join(QLatin1Char(' ')).contains(QStringLiteral("--preset")));
  EXPECT_EQ(plan.EncodeLog.value(0), QStringLiteral(" ------------- Program Section -------------"));
  EXPECT_EQ(PlannedFor(0, 0).EncodeLog.value(0), QStringLiteral(" Preset: Normal"));
  EXPECT_EQ(PlannedFor(13, 0).EncodeLog.value(0), QStringLiteral(" Preset: General 1080p"));
}

TEST(ProfileJobs, OnlyTheBuiltInPresetsLeaveTheVideoToThePreset) {
  for (int profile = -1; profile <= Profiles::kProfileCount; ++profile)
    EXPECT_EQ(PresetDecidesVideo(profile), profile >= 13 && profile < Profiles::kProfileCount) << profile;
  EXPECT_EQ(Profiles::kProfileCount, 26);
}

// An iPod plays at most 30 frames a second.
TEST(ProfileJobs, TheIPodsPeakRateDecidesOnlyOverIt) {
  const std::pair<const char*, QStringList> cases[] = {
      {"59.940", {"-r", "30", "--pfr"}},
      {"50.000", {"-r", "30", "--pfr"}},
      {"30.000", {"-r", "30"}},
      {"29.970", {"-r", "29.97"}},
      {"47.952", {}},  // no rate of ours: the preset's own peak applies
  };
  for (const auto& [rate, options] : cases)
    EXPECT_EQ(PlannedFor(2, 1, QString::fromUtf8(rate)).Options.FrameRate, options) << rate;
}

namespace {

// The shipped presets by name.
QHash<QString, QJsonObject> ShippedPresets() {
  QFile file(QStringLiteral(QV_PRESET_FILE));
  QHash<QString, QJsonObject> presets;
  if (!file.open(QIODevice::ReadOnly)) return presets;
  for (const QJsonValue& preset : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("PresetList")).toArray())
    presets.insert(preset.toObject().value(QStringLiteral("PresetName")).toString(), preset.toObject());
  return presets;
}

}  // namespace

// A preset that limits the frame rate to a peak gives that peak to a source
// over it, which the source's own rate passed with "-r" would override.
TEST(PresetFile, ASourceOverAPresetsPeakRateGetsThePeak) {
  const QHash<QString, QJsonObject> presets = ShippedPresets();
  ASSERT_FALSE(presets.isEmpty());
  int limited = 0;
  for (int profile = 0; profile <= Profiles::kCustom; ++profile) {
    SCOPED_TRACE(profile);
    const QJsonObject preset = presets.value(ProfileOptionsFor(profile).PresetName);
    const bool peak = preset.value(QStringLiteral("VideoFramerateMode")).toString() == QStringLiteral("pfr");
    const QString limit = preset.value(QStringLiteral("VideoFramerate")).toString();
    EXPECT_EQ(PlannedFor(profile, 1, QStringLiteral("60.000")).Options.FrameRate,
              peak ? QStringList({"-r", limit, "--pfr"}) : QStringList({"-r", "60"}));
    EXPECT_EQ(PlannedFor(profile, 1).Options.FrameRate, QStringList({"-r", "25"}));
    limited += peak;
  }
  EXPECT_EQ(limited, 10);
}

TEST(PresetFile, DefinesExactlyTheNamesTheProfilesUse) {
  QSet<QString> defined;
  for (const QJsonObject& preset : ShippedPresets()) {
    defined.insert(preset.value(QStringLiteral("PresetName")).toString());
    // No shipped preset looks for a subtitle to burn in by itself.
    EXPECT_FALSE(preset.value(QStringLiteral("SubtitleAddForeignAudioSearch")).toBool());
    EXPECT_NE(preset.value(QStringLiteral("PicturePAR")).toString(), QStringLiteral("auto"));
  }
  QSet<QString> used;
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile)
    if (profile != Profiles::kCustom) used.insert(ProfileOptionsFor(profile).PresetName);
  EXPECT_EQ(defined, used);
  EXPECT_EQ(used.size(), 24);
  // A preset of ours named as one of the encoder's own would be passed over
  // without a word: the device profiles' presets are shipped under names of
  // their own.
  for (const Profiles::BuiltInPreset& preset : Profiles::kBuiltInPresets)
    EXPECT_FALSE(defined.contains(QString::fromUtf8(preset.PresetName))) << preset.PresetName;
}
