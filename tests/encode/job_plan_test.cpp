#include <gtest/gtest.h>

#include "JobSetup.h"
#include "encode/JobPlan.h"

// A job's profile, bitrate and audio fragments as planned from a file's
// settings and the facts its probe found. Every job starts from nothing:
// no fragment of an earlier job is carried into it.

namespace {

const QString kSection = QStringLiteral(" ------------- Program Section -------------");

JobPlan Plan(const FileSettings& settings, const MediaFacts& facts = OneAudioFacts()) {
  PlanContext context;
  context.OriginalText = QStringLiteral("Original");
  context.ProgramName = QStringLiteral("HandBrakeCLI");
  context.PresetFile = QStringLiteral("/p.json");
  context.Exists = [](const QString&) { return false; };
  return PlanJob(QStringLiteral("/v/clip.avi"), facts, settings, RunKind::Full, context);
}

// Four audio streams: English, untagged, German (already MP3) and French.
MediaFacts FourAudioFacts() {
  MediaFacts facts = OneAudioFacts();
  facts.AudioStreamCount = 4;
  const char* languages[] = {"English", "", "German", "French"};
  for (int k = 1; k <= 4; ++k) {
    facts.AudioLanguage[k] = QString::fromUtf8(languages[k - 1]);
    facts.AudioFormat[k] = QStringLiteral("AAC");
  }
  facts.AudioFormat[3] = QStringLiteral("MPEG Audio");
  return facts;
}

}  // namespace

TEST(JobPlan, AutoBitrateStepsAreShownAndTheRunIsCappedAtTheSource) {
  FileSettings settings = PlainSettings(12, 0);
  settings.AutoBitrate = true;
  const JobPlan plan =
      Plan(settings, OneAudioFacts(QStringLiteral("00:00:03"), QStringLiteral("1920"), QStringLiteral("4000")));
  EXPECT_EQ(plan.SpinWrites, QList<int>({700, 800, 2000, 2500, 4500, 5500, 6500}));
  EXPECT_EQ(plan.Fragments.VideoBitrateArg, QStringLiteral("-b 4000"));
  const int section = plan.EncodeLog.indexOf(kSection);
  ASSERT_GE(section, 0);
  EXPECT_EQ(plan.EncodeLog.mid(section + 1, 2),
            QStringList({QStringLiteral(" Video bitrate: the auto bitrate is higher than the original."),
                         QStringLiteral(" Video bitrate: %-b 4000%")}));
}

TEST(JobPlan, AudioTracksByStreamCount) {
  FileSettings mp3 = PlainSettings(12, 0);
  mp3.AudioCodec = 2;
  FileSettings keepAll = mp3;
  keepAll.KeepAllAudio = true;
  FileSettings german = mp3;
  german.AudioLang = QStringLiteral("German");
  MediaFacts silent = OneAudioFacts();
  silent.AudioStreamCount = 0;
  struct Case {
    const char* name;
    FileSettings settings;
    MediaFacts facts;
    const char* tracks;
    const char* encoders;
    const char* selectionLog;  // empty: no selection logged
  };
  const Case cases[] = {
      {"one stream", mp3, OneAudioFacts(), "1", "lame", ""},
      // Several streams: every tagged stream, or only the default language's.
      {"keep every audio", keepAll, FourAudioFacts(), "1,3,4", "lame,lame,lame",
       " AL array (keep all): %1011000000%"},
      {"the default language", german, FourAudioFacts(), "3", "lame", " AL array: %0010000000%"},
      // Nothing is taken over from a job before.
      {"no audio", mp3, silent, "", "", ""},
  };
  for (const Case& c : cases) {
    const JobPlan plan = Plan(c.settings, c.facts);
    EXPECT_EQ(plan.Fragments.AudioTrackArg, QString::fromUtf8(c.tracks)) << c.name;
    EXPECT_EQ(plan.Fragments.AudioEncoderArg, QString::fromUtf8(c.encoders)) << c.name;
    if (*c.selectionLog) {
      EXPECT_TRUE(plan.EncodeLog.contains(QString::fromUtf8(c.selectionLog))) << c.name;
    }
    const QStringList& log = plan.EncodeLog;
    EXPECT_EQ(log.mid(log.size() - 7, 2),
              QStringList({QStringLiteral(" Audio Stream: %") + c.tracks + QLatin1Char('%'),
                           QStringLiteral(" Audio Codec: %") + c.encoders + QLatin1Char('%')}))
        << c.name;
  }
}

TEST(JobPlan, GainMixdownAndAudioBitrateFollowTheSettings) {
  FileSettings settings = PlainSettings(12, 0);
  settings.Gain = -5;
  settings.Mixdown = 5;
  JobPlan plan = Plan(settings);
  EXPECT_EQ(plan.Fragments.GainArg, QStringLiteral(" --gain -5"));
  EXPECT_EQ(plan.Fragments.MixdownArg, QStringLiteral(" -6 dpl2"));
  EXPECT_EQ(plan.Fragments.AudioBitrateArg, QStringLiteral("160"));
  settings.Mixdown = 0;
  EXPECT_EQ(Plan(settings).Fragments.MixdownArg, QStringLiteral(" -6 auto"));
}

TEST(JobPlan, ProfileFragmentsFollowTheSettings) {
  struct Case {
    int profile, format;
    const char* outputFormat;
    const char* preset;
    const char* x264Profile;
    const char* level;
    const char* logLine;  // the first encode log line
  };
  const Case cases[] = {
      {2, 1, "mp4", "--preset=\"iPod\"", "--x264-profile baseline", "--h264-level 3.0", " Preset: iPod"},
      {0, 0, "mkv", "--preset=\"Normal\"", "", "", " Preset: Normal"},
      {10, 1, "m4v", "--preset=\"AppleTV 2\"", "", "", " Preset: Apple TV 2"},
      // No profile: no preset, and nothing logged for it.
      {-1, 0, "mkv", "", "", "", " ------------- Program Section -------------"},
  };
  for (const Case& c : cases) {
    const JobPlan plan = Plan(PlainSettings(c.profile, c.format));
    EXPECT_EQ(plan.Fragments.OutputFormat, QString::fromUtf8(c.outputFormat)) << c.profile;
    EXPECT_EQ(plan.Fragments.PresetArg, QString::fromUtf8(c.preset)) << c.profile;
    EXPECT_EQ(plan.Fragments.X264ProfileArg, QString::fromUtf8(c.x264Profile)) << c.profile;
    EXPECT_EQ(plan.Fragments.H264LevelArg, QString::fromUtf8(c.level)) << c.profile;
    EXPECT_EQ(plan.EncodeLog.value(0), QString::fromUtf8(c.logLine)) << c.profile;
  }
}
