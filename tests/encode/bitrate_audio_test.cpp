/*
 * Checks how the video bitrate and the audio options of an encode are decided, without starting an
 * encoder. The video tests fill a VideoBitrateInput, pass it to DecideVideoBitrate and compare
 * three results: the values written to the spin, the encoder argument and the log lines. The audio
 * tests look up options by item index and build the comma-separated lists that hold one entry for
 * each kept stream.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "encode/BitrateAudioArgs.h"

namespace {

// Profile 12 is one for which the auto table applies, and auto is on, so a test only changes what
// it is about. Width, height and bitrate are text, which lets cases pass values that are not
// numbers.
VideoBitrateInput Custom(const char* width, const char* sourceBitrate, int spin, const char* height = "") {
  VideoBitrateInput in;
  in.AutoBitrate = true;
  in.ProfileIndex = 12;
  in.SourceWidth = QString::fromUtf8(width);
  in.SourceHeight = QString::fromUtf8(height);
  in.SourceBitrate = QString::fromUtf8(sourceBitrate);
  in.SpinValue = spin;
  return in;
}

// Compared with whole log entries, so the leading blank is part of the match.
const QString kHigher = QStringLiteral(" Video bitrate: the auto bitrate is higher than the original.");

// Stream numbers run from 1 to 10: Keep({1, 10}) marks the first and the last slot.
OneBased<int, 10> Keep(std::initializer_list<int> streams) {
  OneBased<int, 10> keep;
  for (int k : streams) keep[k] = 1;
  return keep;
}

}  // namespace

// The steps are a growing list, not a single answer: a width passes every row up to its own, and
// the last value wins.
TEST(AutoBitrate, EveryRowReachedIsWrittenAndTheLastDecides) {
  EXPECT_TRUE(AutoBitrateSteps(239).isEmpty());
  // The limits are inclusive: 240 reaches the first row and 239 none, just as 1920 reaches 6500
  // while 1919 stops at 5500.
  EXPECT_EQ(AutoBitrateSteps(240), QList<int>({700}));
  EXPECT_EQ(AutoBitrateSteps(1920), QList<int>({700, 800, 2000, 2500, 4500, 5500, 6500}));
  EXPECT_EQ(AutoBitrateSteps(1919).last(), 5500);
  EXPECT_EQ(AutoBitrateSteps(8000).last(), 30000);
}

// In the first case width 1920 moves the spin to 6500, but the source has only 4000, so the run
// gets "-b 4000" and the log says so. The spin keeps 6500, which is why it is checked apart from
// the argument.
TEST(VideoBitrate, Cases) {
  struct Case {
    const char* name;
    VideoBitrateInput in;
    int finalSpin;  // the spin after the writes, within its limits: the cap decides the run only
    const char* arg;
    bool higherLogged;
  };
  // Same numbers as the first case but with profile 0, so the table is ignored and the spin's 2000
  // stands.
  VideoBitrateInput device = Custom("1920", "4000", 2000);
  device.ProfileIndex = 0;
  VideoBitrateInput noAuto = Custom("1920", "9000", 3000);
  noAuto.AutoBitrate = false;
  // The "higher" line appears whenever the spin is at or above the source, equality included. The
  // cap never goes under 700: a source of 500 gives "-b 700". For portrait clips the longer side
  // picks the row, so 720x1280 is treated as 1280 wide and gets 4500.
  const Case cases[] = {
      {"auto table capped at the source", Custom("1920", "4000", 2000), 6500, "-b 4000", true},
      {"auto under the source", Custom("1920", "8000", 2000), 6500, "-b 6500", false},
      // A phone's clip held upright gets what it gets held sideways.
      {"portrait 1080x1920 at 18 Mb/s", Custom("1080", "18000", 2000, "1920"), 6500, "-b 6500", false},
      {"landscape 1920x1080 at 18 Mb/s", Custom("1920", "18000", 2000, "1080"), 6500, "-b 6500", false},
      {"portrait 720x1280", Custom("720", "18000", 2000, "1280"), 4500, "-b 4500", false},
      {"width under 240 keeps the spin, cap still applies", Custom("239", "1000", 2000), 2000, "-b 1000", true},
      {"width not a number switches auto off", Custom("abc", "9000", 2000), 2000, "-b 2000", false},
      {"device profile never uses the table", device, 2000, "-b 2000", false},
      {"auto unticked", noAuto, 3000, "-b 3000", false},
      {"source equal to the spin", Custom("", "2000", 2000), 2000, "-b 2000", true},
      {"source not a number counts as 2500", Custom("", "", 3000), 3000, "-b 2500", true},
      {"source under the spin's limit", Custom("", "500", 2000), 2000, "-b 700", true},
      {"fractional source counts by its whole part", Custom("", "64.5", 2000), 2000, "-b 700", true},
      // However far under the spin's minimum, the source still caps the run.
      {"source under 1 kbit/s", Custom("320", "0.193", 2000), 800, "-b 700", true},
  };
  for (const Case& c : cases) {
    const VideoBitrateDecision d = DecideVideoBitrate(c.in);
    int spin = c.in.SpinValue;
    // Replays the writes as the spin would take them, each held to 700 to 300000, so the last one
    // decides. Without any write the starting value stands.
    for (int value : d.SpinWrites) spin = std::clamp(value, 700, 300000);
    EXPECT_EQ(spin, c.finalSpin) << c.name;
    EXPECT_EQ(d.VideoBitrate.join(QLatin1Char(' ')), QString::fromUtf8(c.arg)) << c.name;
    EXPECT_EQ(d.Log.contains(kHigher), c.higherLogged) << c.name;
    // The argument is logged last, after any remark on how it was reached.
    EXPECT_EQ(d.Log.last(), QStringLiteral(" Video bitrate: %") + QString::fromUtf8(c.arg) + QLatin1Char('%')) << c.name;
  }
}

// Unlike the auto path, the source's number is used without the floor of 700, so 500 stays 500.
// Both a dot and a comma end the whole part. Text with a unit is not taken as a number and leaves
// the spin's value in force.
TEST(VideoBitrate, OriginalUsesTheSourcesNumberWholePartOrTheSpin) {
  struct Case {
    const char* source;
    QList<int> writes;
    const char* arg;
    const char* log;
  };
  const Case cases[] = {
      {"500", {500}, "-b 500", " Video bitrate: Original used."},  // the spin shows 700
      {"4500", {4500}, "-b 4500", " Video bitrate: Original used."},
      {"1250.5", {1250}, "-b 1250", " Video bitrate: Original used."},
      {"1250,5", {1250}, "-b 1250", " Video bitrate: Original used."},
      // "-b 0" would make the encoder drop the bitrate for constant quality.
      {"0.193", {1}, "-b 1", " Video bitrate: Original used."},
      {"", {}, "-b 3000", " Video bitrate: %-b 3000%"},
      {"12.0 Mb/s", {}, "-b 3000", " Video bitrate: %-b 3000%"},
  };
  for (const Case& c : cases) {
    // The spin's 3000 differs from every source value, so "-b 3000" can only come from the
    // fallback.
    VideoBitrateInput in = Custom("", c.source, 3000);
    in.AutoBitrate = false;
    in.OriginalBitrate = true;
    const VideoBitrateDecision d = DecideVideoBitrate(in);
    EXPECT_EQ(d.SpinWrites, c.writes) << c.source;
    EXPECT_EQ(d.VideoBitrate.join(QLatin1Char(' ')), QString::fromUtf8(c.arg)) << c.source;
    // The whole log is compared, so an extra line fails the test too.
    EXPECT_EQ(d.Log, QStringList{QString::fromUtf8(c.log)}) << c.source;
  }
}

TEST(AudioOptions, BitrateMixdownGainAndEncoderByItem) {
  EXPECT_EQ(AudioBitrateFor(0), QStringLiteral("128"));
  EXPECT_EQ(AudioBitrateFor(7), QStringLiteral("640"));
  // Indexes on either side of the eight items give no value instead of a nearest one.
  EXPECT_FALSE(AudioBitrateFor(8).has_value());
  EXPECT_FALSE(AudioBitrateFor(-1).has_value());
  const char* mixdowns[] = {"auto", "auto", "mono", "stereo", "dpl1", "dpl2", "5point1", "6point1", "7point1"};
  // Items 0 and 1 both give "auto". Past the last item the option is left out entirely, switch
  // included.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(MixdownOptions(i), (QStringList{QStringLiteral("-6"), QString::fromUtf8(mixdowns[i])}));
  EXPECT_EQ(MixdownOptions(9), QStringList());
  EXPECT_EQ(MixdownOptions(-1), QStringList());
  // Switch and value are separate arguments, so the minus sign needs no quoting.
  EXPECT_EQ(GainOptions(-5), (QStringList{QStringLiteral("--gain"), QStringLiteral("-5")}));
  EXPECT_EQ(AudioEncoderName(1), QStringLiteral("ffac3"));
  EXPECT_EQ(AudioEncoderName(-1), QString());
}

// Every kept stream in the source's order, each with its own encoder: the
// chosen codec's where the stream is in it already (or for every stream when
// every audio is kept), "faac" elsewhere.
TEST(AudioTracks, EveryKeptStreamInOrderWithAnEncoderEach) {
  // Only slots 1 to 4 have a format. Slot 10 stays without one, yet it still gets an encoder when
  // every stream takes the chosen codec.
  OneBased<QString, 10> formats;
  formats[1] = QStringLiteral("AC-3");
  formats[2] = QStringLiteral("AAC");
  formats[3] = QStringLiteral("AC-3");
  formats[4] = QStringLiteral("MPEG Audio");
  struct Case {
    OneBased<int, 10> keep;
    int codec;
    bool everyInCodec;
    const char* tracks;
    const char* encoders;
  };
  // With codec 2 and streams 2 and 4 kept, AAC does not match and gets "faac", while MPEG Audio
  // matches and gets "lame". With everyInCodec the formats are not consulted. Codec -1 has no
  // encoder name, so there the encoder list is empty although two tracks are kept.
  const Case cases[] = {
      {Keep({1, 2}), 1, false, "1,2", "ffac3,faac"},  // AC3 chosen: the AC-3 stream in it
      {Keep({1, 2, 3}), 1, false, "1,2,3", "ffac3,faac,ffac3"},
      {Keep({1, 2}), 2, false, "1,2", "faac,faac"},  // MP3 chosen, no MPEG Audio kept
      {Keep({2, 4}), 2, false, "2,4", "faac,lame"},
      {Keep({1, 2}), -1, false, "1,2", "faac,faac"},
      {Keep({1, 3, 4}), 2, true, "1,3,4", "lame,lame,lame"},
      {Keep({1, 10}), 1, true, "1,10", "ffac3,ffac3"},
      {Keep({1, 2}), -1, true, "1,2", ""},
      {Keep({}), 1, false, "", ""},
      {Keep({}), 0, true, "", ""},
  };
  for (const Case& c : cases) {
    const AudioTracks tracks = KeptAudioTracks(c.keep, formats, c.codec, c.everyInCodec);
    EXPECT_EQ(tracks.TrackArg, QString::fromUtf8(c.tracks)) << c.codec;
    EXPECT_EQ(tracks.EncoderArg, QString::fromUtf8(c.encoders)) << c.codec << " " << c.tracks;
  }
  // The value is repeated to match the number of tracks, three here. With no track list it is
  // still given once.
  EXPECT_EQ(PerTrack(QStringLiteral("192"), QStringLiteral("1,3,4")), QStringLiteral("192,192,192"));
  EXPECT_EQ(PerTrack(QStringLiteral("192"), QString()), QStringLiteral("192"));
}
