#include <gtest/gtest.h>

#include <QRegularExpression>

#include "JobSetup.h"
#include "encode/JobPlan.h"
#include "tests/common/QtPrinters.h"

// A job's profile, bitrate and audio options as planned from a file's
// settings and the facts its probe found. Every job starts from nothing:
// no option of an earlier job is carried into it.

namespace {

const QString kSection = QStringLiteral(" ------------- Program Section -------------");

JobPlan Plan(const FileSettings& settings, const MediaFacts& facts = OneAudioFacts()) {
  PlanContext context;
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

// Three AAC audio streams, none tagged with a language.
MediaFacts UntaggedAudioFacts() {
  MediaFacts facts = OneAudioFacts();
  facts.AudioStreamCount = 3;
  for (int k = 1; k <= 3; ++k) facts.AudioFormat[k] = QStringLiteral("AAC");
  return facts;
}

}  // namespace

TEST(JobPlan, AutoBitrateStepsAreShownAndTheRunIsCappedAtTheSource) {
  FileSettings settings = PlainSettings(12, 0);
  settings.AutoBitrate = true;
  const JobPlan plan =
      Plan(settings, OneAudioFacts(QStringLiteral("00:00:03"), QStringLiteral("1920"), QStringLiteral("4000")));
  EXPECT_EQ(plan.SpinWrites, QList<int>({700, 800, 2000, 2500, 4500, 5500, 6500}));
  EXPECT_EQ(plan.Arguments.mid(plan.Arguments.indexOf(QStringLiteral("-b")), 2),
            (QStringList{QStringLiteral("-b"), QStringLiteral("4000")}));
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
    QStringList selectionLog;
  };
  const Case cases[] = {
      {"one stream", mp3, OneAudioFacts(), "1", "lame", {}},
      // Several streams: every one, tagged or not, or only the default
      // language's.
      {"keep every audio", keepAll, FourAudioFacts(), "1,2,3,4", "lame,lame,lame,lame",
       {" AL array (keep all): %1111000000%"}},
      {"the default language", german, FourAudioFacts(), "3", "lame", {" AL array: %0010000000%"}},
      {"untagged, keep every audio", keepAll, UntaggedAudioFacts(), "1,2,3", "lame,lame,lame",
       {" AL array (keep all): %1110000000%"}},
      {"untagged, the default language", german, UntaggedAudioFacts(), "1,2,3", "lame,lame,lame",
       {" AL array: %0000000000%", " AL array (keep all): %1110000000%"}},
      // Nothing is taken over from a job before.
      {"no audio", mp3, silent, "", "", {}},
  };
  for (const Case& c : cases) {
    const JobPlan plan = Plan(c.settings, c.facts);
    EXPECT_EQ(plan.Options.AudioStreams, QString::fromUtf8(c.tracks)) << c.name;
    EXPECT_EQ(plan.Options.AudioEncoders, QString::fromUtf8(c.encoders)) << c.name;
    EXPECT_EQ(plan.Arguments.contains(QStringLiteral("-a")), *c.tracks != 0) << c.name;
    EXPECT_EQ(plan.EncodeLog.filter(QRegularExpression(QStringLiteral("^ AL array"))), c.selectionLog) << c.name;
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
  const QStringList& args = plan.Arguments;
  EXPECT_EQ(args.mid(args.indexOf(QStringLiteral("-B")), 10).join(QLatin1Char(' ')),
            QStringLiteral("-B 160 -6 dpl2 -R 48 -D 0 --gain -5"));
  // The log shows each option after a blank of its own, as the command line does.
  EXPECT_EQ(plan.EncodeLog.mid(plan.EncodeLog.size() - 5),
            QStringList({QStringLiteral(" Audio Bitrate: %160%"), QStringLiteral(" Audio Mixdown: % -6 dpl2%"),
                         QStringLiteral(" Audio SampleRate: % -R 48%"), QStringLiteral(" Audio Extra dynamic range: % -D 0%"),
                         QStringLiteral(" Audio Gain: % --gain -5%")}));
  settings.Mixdown = 0;
  EXPECT_TRUE(Plan(settings).CommandLine.contains(QStringLiteral(" -B 160 -6 auto -R 48 ")));
}

// A file's audio bitrate that is none of the choices (0 after a switch to
// AC3 before a bitrate is picked) is the one a missing ABitrate key gives,
// 192 kbit/s, in the argument list, the logged command line and the log.
TEST(JobPlan, AudioBitrateIsAChoiceOrTheStoredDefault) {
  const struct {
    const char* name;
    int codec;
    int kbps;
    int streams;
    const char* expected;
  } cases[] = {
      {"AC3 with no bitrate chosen", 1, 0, 1, "192"},
      {"AC3 with no bitrate chosen, two streams", 1, 0, 2, "192,192"},
      {"AAC with no bitrate chosen", 0, 0, 1, "192"},
      {"MP3 with no bitrate chosen", 2, 0, 1, "192"},
      {"a bitrate that is no choice", 1, 100, 1, "192"},
      {"AC3 at a bitrate of its own", 1, 640, 1, "640"},
      {"AAC at a chosen bitrate", 0, 160, 1, "160"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileSettings settings = PlainSettings(12, 0);
    settings.AudioCodec = c.codec;
    settings.AudioBitrate = c.kbps;
    MediaFacts facts = OneAudioFacts();
    facts.AudioStreamCount = c.streams;
    for (int k = 1; k <= c.streams; ++k) facts.AudioFormat[k] = QStringLiteral("AAC");
    const JobPlan plan = Plan(settings, facts);
    const QString expected = QString::fromLatin1(c.expected);
    const qsizetype b = plan.Arguments.indexOf(QStringLiteral("-B"));
    ASSERT_GE(b, 0) << plan.Arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(plan.Arguments.value(b + 1), expected);
    EXPECT_TRUE(plan.CommandLine.contains(QStringLiteral(" -B ") + expected + QLatin1Char(' ')))
        << plan.CommandLine.toStdString();
    EXPECT_TRUE(plan.EncodeLog.contains(QStringLiteral(" Audio Bitrate: %") + expected + QLatin1Char('%')));
  }
}

// The width and the range reach the arguments as the numbers planned, and
// the output check expects the length they give.
TEST(JobPlan, TheRangeAndTheWidthBecomeArgumentsOnlyAtTheEnd) {
  FileSettings settings = PlainSettings(12, 0);
  settings.Cut = CutRange{600, 1260};
  settings.Resize = 1280;
  PlanContext context;
  context.WidthChosen = true;
  context.ProgramName = QStringLiteral("HandBrakeCLI");
  context.Exists = [](const QString&) { return false; };
  const MediaFacts facts = OneAudioFacts(QStringLiteral("01:00:00"), QStringLiteral("1920"));
  JobPlan plan = PlanJob(QStringLiteral("/v/clip.avi"), facts, settings, RunKind::Full, context);
  EXPECT_EQ(plan.Options.Range.Start, 600);
  EXPECT_EQ(plan.Options.Range.Stop, 1260);
  EXPECT_EQ(plan.Options.Width, 1280);
  const auto range = [&plan] { return plan.Arguments.mid(plan.Arguments.indexOf(QStringLiteral("--start-at")), 4); };
  EXPECT_EQ(range(), (QStringList{QStringLiteral("--start-at"), QStringLiteral("duration:600"),
                                                   QStringLiteral("--stop-at"), QStringLiteral("duration:660")}));
  EXPECT_EQ(plan.Arguments.mid(plan.Arguments.indexOf(QStringLiteral("-w")), 2),
            (QStringList{QStringLiteral("-w"), QStringLiteral("1280")}));
  EXPECT_TRUE(plan.OutputLog.contains(QStringLiteral(" Width string: -w 1280")));
  EXPECT_EQ(plan.ExpectedSeconds, 660);

  // A sample is the minute in the middle, whatever the range.
  plan = PlanJob(QStringLiteral("/v/clip.avi"), facts, settings, RunKind::Sample, context);
  EXPECT_EQ(range(), (QStringList{QStringLiteral("--start-at"), QStringLiteral("duration:1770"),
                                                   QStringLiteral("--stop-at"), QStringLiteral("duration:60")}));
  EXPECT_EQ(plan.ExpectedSeconds, 60);

  // Without a range the whole file is expected; without a choice, the
  // source's own width is passed.
  settings.Cut.reset();
  context.WidthChosen = false;
  plan = PlanJob(QStringLiteral("/v/clip.avi"), facts, settings, RunKind::Full, context);
  EXPECT_FALSE(plan.Arguments.contains(QStringLiteral("--start-at")) || plan.Arguments.contains(QStringLiteral("--stop-at")));
  EXPECT_EQ(plan.ExpectedSeconds, 3600);
  EXPECT_EQ(plan.Options.Width, 1920);
}

// A stop past the source's end (the cut window takes it) ends where the
// source does: the output check expects the part of the range inside the
// source, not the range as typed, which no output could reach.
TEST(JobPlan, ARangePastTheEndExpectsTheOutputToTheEnd) {
  const struct {
    const char* name;
    const char* length;
    CutRange cut;
    double expected;
  } cases[] = {
      {"stop far past the end", "00:00:20", CutRange{5, 120}, 15},
      {"the last second to past the end", "00:00:20", CutRange{19, 30}, 1},
      {"from the start to past the end", "00:01:00", CutRange{0, 600}, 60},
      {"a range inside the source", "00:01:00", CutRange{10, 40}, 30},
      {"a stop at the end", "00:01:00", CutRange{10, 60}, 50},
  };
  for (const auto& c : cases) {
    FileSettings settings = PlainSettings(12, 0);
    settings.Cut = c.cut;
    const JobPlan plan = Plan(settings, OneAudioFacts(QString::fromLatin1(c.length)));
    EXPECT_EQ(plan.ExpectedSeconds, c.expected) << c.name;
  }
}

TEST(JobPlan, ProfileOptionsFollowTheSettings) {
  struct Case {
    int profile, format;
    const char* outputFormat;
    const char* preset;
    const char* logLine;  // the first encode log line
  };
  const Case cases[] = {
      {2, 1, "mp4", "iPod", " Preset: iPod"},
      {0, 0, "mkv", "Normal", " Preset: Normal"},
      {10, 1, "m4v", "AppleTV 2", " Preset: Apple TV 2"},
      // No profile: no preset, and nothing logged for it.
      {-1, 0, "mkv", "", " ------------- Program Section -------------"},
  };
  for (const Case& c : cases) {
    const JobPlan plan = Plan(PlainSettings(c.profile, c.format));
    EXPECT_EQ(plan.Options.OutputFormat, QString::fromUtf8(c.outputFormat)) << c.profile;
    EXPECT_EQ(plan.Options.PresetName, QString::fromUtf8(c.preset)) << c.profile;
    EXPECT_EQ(plan.EncodeLog.value(0), QString::fromUtf8(c.logLine)) << c.profile;
  }
}

// A film: an English AC-3 5.1 main track, then an English stereo
// commentary. Both go to the output, the main one first, each with its own
// encoder, bitrate and mixdown; a Surround profile keeps the main track's
// surround too.
TEST(JobPlan, EveryTrackOfTheLanguageGoesOutInTheSourcesOrder) {
  MediaFacts film = OneAudioFacts();
  film.AudioStreamCount = 3;
  const struct {
    const char* language;
    const char* format;
    int channels;
  } tracks[] = {{"English", "AC-3", 6}, {"English", "AAC", 2}, {"German", "AC-3", 6}};
  for (int k = 1; k <= 3; ++k) {
    film.AudioLanguage[k] = QString::fromLatin1(tracks[k - 1].language);
    film.AudioFormat[k] = QString::fromLatin1(tracks[k - 1].format);
    film.AudioChannels[k] = tracks[k - 1].channels;
  }
  const struct {
    const char* name;
    int profile;
    int codec;
    const char* audio;  // from "-a" on, as the command line shows it
  } cases[] = {
      {"AAC", 12, 0, "-a 1,2 -E faac,faac -B 160,160 -6 dpl1,dpl1"},
      {"AC3: the AC-3 track in AC-3, the other in AAC", 12, 1, "-a 1,2 -E ffac3,faac -B 160,160 -6 dpl1,dpl1"},
      {"a Surround profile", 14, 0, "-a 1,2,1 -E faac,faac,copy:ac3 -B 160,160,640 -6 dpl1,dpl1,none"},
  };
  for (const auto& c : cases) {
    FileSettings settings = PlainSettings(c.profile, 1);
    settings.AudioCodec = c.codec;
    const JobPlan plan = Plan(settings, film);
    const QString& line = plan.CommandLine;
    EXPECT_EQ(line.mid(line.indexOf(QStringLiteral(" -a ")) + 1, static_cast<int>(qstrlen(c.audio))),
              QString::fromLatin1(c.audio))
        << c.name << ": " << line.toStdString();
    EXPECT_TRUE(plan.EncodeLog.contains(QStringLiteral(" AL array: %1100000000%"))) << c.name;
  }
}

// The "Surround" device profiles keep a surround source's surround beside
// the stereo track, as their presets do; the job's own audio options alone
// would leave one stereo track.
TEST(JobPlan, SurroundProfilesKeepTheSurroundBesideTheStereoTrack) {
  const struct {
    const char* name;
    int profile;
    const char* format;
    int channels;
    const char* audio;  // from "-a" on, as the command line shows it
  } cases[] = {
      {"AC-3 5.1 passes through", 14, "AC-3", 6, "-a 1,1 -E faac,copy:ac3 -B 160,640 -6 dpl1,none"},
      {"AAC 5.1 becomes AC-3 5.1", 15, "AAC", 6, "-a 1,1 -E faac,ffac3 -B 160,640 -6 dpl1,5point1"},
      {"E-AC-3 passes through on Roku", 19, "E-AC-3", 6, "-a 1,1 -E faac,copy:eac3 -B 160,640 -6 dpl1,none"},
      {"E-AC-3 elsewhere becomes AC-3", 21, "E-AC-3", 8, "-a 1,1 -E faac,ffac3 -B 160,640 -6 dpl1,5point1"},
      {"a stereo source keeps one track", 14, "AC-3", 2, "-a 1 -E faac -B 160 -6 dpl1"},
      {"a profile without surround", 13, "AC-3", 6, "-a 1 -E faac -B 160 -6 dpl1"},
  };
  for (const auto& c : cases) {
    MediaFacts facts = OneAudioFacts();
    facts.AudioFormat[1] = QString::fromLatin1(c.format);
    facts.AudioChannels[1] = c.channels;
    const JobPlan plan = Plan(PlainSettings(c.profile, 1), facts);
    const QString& line = plan.CommandLine;
    EXPECT_EQ(line.mid(line.indexOf(QStringLiteral(" -a ")) + 1, static_cast<int>(qstrlen(c.audio))), QString::fromLatin1(c.audio))
        << c.name << ": " << line.toStdString();
    EXPECT_EQ(plan.EncodeLog.filter(QStringLiteral(" Surround kept: ")).size(), c.channels >= 6 && c.profile != 13) << c.name;
  }
}
