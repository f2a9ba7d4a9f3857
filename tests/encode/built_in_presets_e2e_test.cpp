// Real HandBrakeCLI runs of the built-in preset profiles on small clips made
// by ffmpeg; outputs are read with libmediainfo. The encoder gets
// EncoderArguments() of a job that holds what such a profile keeps: the
// preset, the container, the output name, the cut range and the audio, and
// no video option of ours.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/JobState.h"
#include "app/Platform.h"
#include "encode/BitrateAudioArgs.h"
#include "encode/CommandLine.h"
#include "encode/OutputArgs.h"
#include "encode/ProfileArgs.h"
#include "probe/MediaInfoDll.h"
#include "tests/common/TestMedia.h"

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
  static JobState PlannedJob(const QString& source, int profile, int formatItem) {
    JobState job;
    job.InputPath = source;
    job.OutputFormat = OutputFormatFor(formatItem, profile);
    job.OutputBase = ChooseOutputName(source, job.OutputFormat, false, [](const QString& path) {
                       return QFileInfo::exists(path);
                     }).OutputBase;
    job.PresetArg = ProfileArgsFor(profile, QString()).PresetArg;
    const TimeRange range = TimeRangeFor(QStringLiteral("00:00:00"), QStringLiteral("00:00:02"),
                                         QStringLiteral("00:00:03"), QStringLiteral("00:00:00"), false);
    job.StartAtArg = range.StartAtArg;
    job.StopAtArg = range.StopAtArg;
    job.AudioTrackArg = QStringLiteral("1");
    job.AudioEncoderArg = AudioEncoderName(0);
    job.AudioBitrateArg = *AudioBitrateFor(1);
    job.MixdownArg = *MixdownArgFor(1);
    job.SampleRateArg = QStringLiteral(" -R 48");
    job.DrcArg = QStringLiteral(" -D 0");
    job.GainArg = GainArgFor(0);
    return job;
  }

  // Runs the encoder on the job; the output file's path.
  static QString Encode(const JobState& job) {
    QProcess encoder;
    encoder.start(QStringLiteral("HandBrakeCLI"), EncoderArguments(job, QString(), QStringLiteral(QV_PRESET_FILE)));
    EXPECT_TRUE(encoder.waitForFinished(600000));
    EXPECT_EQ(encoder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().right(2000).toStdString();
    return job.OutputBase + QLatin1Char('.') + job.OutputFormat;
  }

  static QString Field(const QString& file, MediaInfoDll::StreamKind kind, const QString& parameter) {
    const MediaInfoDll::Handle media = MediaInfoDll::New();
    MediaInfoDll::Open(media, file);
    const QString value = MediaInfoDll::Get(media, kind, 0, parameter);
    MediaInfoDll::Close(media);
    MediaInfoDll::Delete(media);
    return value;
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
  EXPECT_EQ(Field(output, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
  EXPECT_EQ(Field(output, Video, QStringLiteral("Format")), QStringLiteral("AVC"));
  const int width = Field(output, Video, QStringLiteral("Width")).toInt();
  const int height = Field(output, Video, QStringLiteral("Height")).toInt();
  EXPECT_GT(width, 1280);
  EXPECT_LE(width, 1920);
  EXPECT_LE(height, 1080);
  EXPECT_EQ(width * 9, height * 16);  // the source's shape
  // The cut range stays the program's.
  EXPECT_NEAR(Field(output, General, QStringLiteral("Duration")).toDouble(), 2000, 300);
}

TEST_F(BuiltInPresetEncode, ArchiveProfileWritesHevcIntoMatroskaWhateverTheBoxSays) {
  const QString source = dir.filePath(QStringLiteral("clip.mp4"));
  ASSERT_TRUE(MakeClip(source, 3));

  const QString output = Encode(PlannedJob(source, kH265Mkv, kMp4Item));
  EXPECT_EQ(output, dir.filePath(QStringLiteral("clip.mkv")));
  EXPECT_EQ(Field(output, General, QStringLiteral("Format")), QStringLiteral("Matroska"));
  EXPECT_EQ(Field(output, Video, QStringLiteral("Format")), QStringLiteral("HEVC"));
}
