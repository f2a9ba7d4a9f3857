// Jobs planned from generated sources as the media library reads them: the
// audio tracks an untagged stream leaves, and the bitrate of a phone's clip
// held either way.

#include <gtest/gtest.h>

#include "encode/JobPlan.h"
#include "platform/Platform.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaProbe.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

// Reads the source anew on each call, so the media library must be loaded first. Exists answers
// false for every path, which keeps files on the test machine from influencing the plan.
JobPlan Planned(const QString& source, const FileSettings& settings) {
  PlanContext context;
  context.ProgramName = QStringLiteral("HandBrakeCLI");
  context.Exists = [](const QString&) { return false; };
  return PlanJob(source, ReadMediaFacts(source), settings, RunKind::Full, context);
}

// The common ground of both tests; each sets on its own copy just the fields it examines.
FileSettings Custom() {
  FileSettings settings;
  settings.Presets = 12;
  settings.AudioCodec = 0;
  settings.AudioLang = QStringLiteral("English");
  return settings;
}

// The argument after the first occurrence of the option. It is empty when the option is absent or
// comes last, because QList::value gives a default past the end.
QString Option(const JobPlan& plan, const char* option) {
  const qsizetype at = plan.Arguments.indexOf(QString::fromLatin1(option));
  return at < 0 ? QString() : plan.Arguments.value(at + 1);
}

class PlannedFromMedia : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the library is ready when Planned reads a
  // source.
  static void SetUpTestSuite() { ASSERT_TRUE(LoadMediaInfo(Platform::MediaInfoLibrary(QString()))); }
};

}  // namespace

// English, Hungarian, untagged and German 5.1: "Keep every audio" keeps all
// four, the untagged one too.
TEST_F(PlannedFromMedia, KeepEveryAudioKeepsAnUntaggedTrackBesideTaggedOnes) {
  // One sine tone is split four ways and the fourth copy is spread over six channels for the 5.1
  // track. The third is tagged "und", the code for an undetermined language, which stands for the
  // untagged stream.
  const QString source = SharedMedia(FfmpegRecipe(
      QStringLiteral("four-audio-one-untagged.mkv"),
      {"-f", "lavfi", "-i", "color=c=black:size=160x90:rate=5:duration=1", "-f", "lavfi", "-i",
       "sine=duration=1", "-filter_complex", "[1:a]asplit=4[a][b][c][d];[d]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[e]",
       "-map", "0:v", "-map", "[a]", "-map", "[b]", "-map", "[c]", "-map", "[e]", "-c:v", "libx264", "-preset",
       "ultrafast", "-c:a", "ac3", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=hun",
       "-metadata:s:a:2", "language=und", "-metadata:s:a:3", "language=ger", "-t", "1"}));
  ASSERT_FALSE(source.isEmpty()) << "the source could not be made";
  FileSettings every = Custom();
  every.KeepAllAudio = true;
  EXPECT_EQ(Option(Planned(source, every), "-a"), QStringLiteral("1,2,3,4"));
  // The counter-check: without the setting, English matches track 1 alone.
  EXPECT_EQ(Option(Planned(source, Custom()), "-a"), QStringLiteral("1"));
}

// The same picture and bitrate, held upright or sideways: the same bitrate.
TEST_F(PlannedFromMedia, APortraitClipGetsTheAutoBitrateOfItsLandscapeTwin) {
  // Quantizer 0 makes x264 encode without loss, so the source's bitrate is high. A low one could
  // cap the auto bitrate and hide what the picture size gives.
  const auto clip = [](int width, int height) {
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    return SharedMedia(FfmpegRecipe(QStringLiteral("lossless-%1.mp4").arg(size),
                                    {"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=15:duration=1", "-c:v",
                                     "libx264", "-preset", "ultrafast", "-qp", "0", "-t", "1"}));
  };
  const QString portrait = clip(1080, 1920), landscape = clip(1920, 1080);
  ASSERT_FALSE(portrait.isEmpty() || landscape.isEmpty()) << "a source could not be made";
  FileSettings settings = Custom();
  settings.AutoBitrate = true;
  settings.OriginalBitrate = false;
  const JobPlan upright = Planned(portrait, settings), sideways = Planned(landscape, settings);
  // The landscape value is pinned first; otherwise two plans that both lack the option would
  // compare as equal.
  EXPECT_EQ(Option(sideways, "-b"), QStringLiteral("6500"));
  EXPECT_EQ(Option(upright, "-b"), Option(sideways, "-b"));
}
