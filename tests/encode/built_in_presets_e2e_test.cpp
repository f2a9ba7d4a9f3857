// Real HandBrakeCLI runs of the built-in preset profiles on small clips made
// by ffmpeg; outputs are read with libmediainfo. The encoder gets the
// arguments the planning gives such a profile: the preset, the container,
// the output name, the cut range and the audio, and no video option of ours.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Platform.h"
#include "encode/JobPlan.h"
#include "encode/OutputArgs.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaProbe.h"
#include "tests/common/TestMedia.h"
#include "tests/encode/JobSetup.h"

namespace {

using MediaInfoDll::General;
using MediaInfoDll::Video;

constexpr int kGeneral1080p = 13;
constexpr int kH265Mkv = 22;
constexpr int kMp4Item = 1;

class BuiltInPresetEncode : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(LoadMediaInfo(Platform::MediaInfoLibrary(QString()))); }

  // The job of a profile for a three-second source, cut to its first two
  // seconds, with its one audio stream in AAC at 160 kbit/s.
  static JobPlan PlannedJob(const QString& source, int profile, int formatItem) {
    FileSettings settings;
    settings.Presets = profile;
    settings.FileFormat = formatItem;
    settings.VideoBitrate = 2000;  // what the preset decides must not be ours
    settings.TwoPass = false;
    settings.Decomb = true;
    settings.Tune = 1;
    settings.AudioCodec = 0;
    settings.AudioBitrate = 160;
    settings.Mixdown = 1;
    settings.SubSettings = 1;
    settings.Cut = CutRange{0, 2};
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = QStringLiteral(QV_PRESET_FILE);
    context.Exists = NameTaken;
    const JobPlan plan = PlanJob(source, ReadMediaFacts(source), settings, RunKind::Full, context);
    for (const char* option : {"-e", "-b", "-w", "-2", "--x264-tune", "--decomb", "-r", "--vfr", "-x"})
      EXPECT_FALSE(plan.Arguments.contains(QLatin1String(option))) << option;
    return plan;
  }

  // Runs the encoder on the job; the output file's path.
  static QString Encode(const JobPlan& plan) {
    QProcess encoder;
    encoder.start(QStringLiteral("HandBrakeCLI"), plan.Arguments);
    EXPECT_TRUE(encoder.waitForFinished(600000));
    EXPECT_EQ(encoder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().right(2000).toStdString();
    return plan.OutputPath;
  }

  QTemporaryDir dir;
};

// ffmpeg decodes every frame and every audio sample without an error.
void ExpectPlays(const QString& file) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-xerror"),
                                          QStringLiteral("-i"), file, QStringLiteral("-f"), QStringLiteral("null"),
                                          QStringLiteral("-")});
  ASSERT_TRUE(ffmpeg.waitForFinished(600000));
  EXPECT_EQ(ffmpeg.exitCode(), 0);
  EXPECT_EQ(ffmpeg.readAllStandardError(), QByteArray());
}

}  // namespace

TEST_F(BuiltInPresetEncode, GeneralProfileBringsAWideSourceWithinTheLimitOf1080p) {
  const QString source = dir.filePath(QStringLiteral("wide source.mkv"));
  ASSERT_TRUE(MakeClip(source, 3, 2560, 1440));

  const QString output = Encode(PlannedJob(source, kGeneral1080p, kMp4Item));
  EXPECT_EQ(output, dir.filePath(QStringLiteral("wide source.mp4")));
  ExpectPlays(output);
  EXPECT_EQ(MediaInfoField(output, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
  EXPECT_EQ(MediaInfoField(output, Video, QStringLiteral("Format")), QStringLiteral("AVC"));
  const int width = MediaInfoField(output, Video, QStringLiteral("Width")).toInt();
  const int height = MediaInfoField(output, Video, QStringLiteral("Height")).toInt();
  EXPECT_GT(width, 1280);
  EXPECT_LE(width, 1920);
  EXPECT_LE(height, 1080);
  EXPECT_EQ(width * 9, height * 16);  // the source's shape
  // The cut range stays the program's.
  EXPECT_NEAR(MediaInfoField(output, General, QStringLiteral("Duration")).toDouble(), 2000, 300);
}

TEST_F(BuiltInPresetEncode, ArchiveProfileWritesHevcIntoMatroskaWhateverTheBoxSays) {
  const QString source = dir.filePath(QStringLiteral("clip.mp4"));
  ASSERT_TRUE(MakeClip(source, 3));

  const QString output = Encode(PlannedJob(source, kH265Mkv, kMp4Item));
  EXPECT_EQ(output, dir.filePath(QStringLiteral("clip.mkv")));
  EXPECT_EQ(MediaInfoField(output, General, QStringLiteral("Format")), QStringLiteral("Matroska"));
  EXPECT_EQ(MediaInfoField(output, Video, QStringLiteral("Format")), QStringLiteral("HEVC"));
}
