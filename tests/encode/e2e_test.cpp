/*
 * Drives the whole program from its window to a finished file: each test makes a source clip, sets
 * the panel, starts a job and compares the output with what the profile should give. Convert
 * handles full conversions and the sample test presses its own button, but both go through Run,
 * which waits for the batch to end. The runner's Planned signal fills the fixture's planned
 * member, so a test can check the decision, such as the chosen audio tracks, as well as the file
 * that came out.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include "JobSetup.h"
#include "platform/CreatedFiles.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "encode/BatchRunner.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/Controls.h"

// Real HandBrakeCLI runs on small clips made by ffmpeg, probed by the
// program itself, with the shipped preset file; outputs are read with
// libmediainfo.

namespace {

using MediaInfoDll::Audio;
using MediaInfoDll::General;
using MediaInfoDll::Video;

class RealEncoder : public ::testing::Test {
 protected:
  void SetUp() override {
    // QFile::copy creates no directories, so lib has to exist first. The presets are in place
    // before the program starts.
    ASSERT_TRUE(QDir().mkpath(app.Dir() + QStringLiteral("lib")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PRESET_FILE), Platform::PresetFile(app.Dir())));
    ASSERT_TRUE(app.Start());
    // The plan is copied, because the reference is only good for the length of the signal. A later
    // job replaces it, so a test reads planned before it starts the next conversion.
    QObject::connect(&form().Runner(), &BatchRunner::Planned, [this](const JobPlan& plan) { planned = plan; });
  }
  MainWindow& form() { return app.Form(); }

  // Runs one job to its end without an error and returns its output file.
  template <typename Start>
  QString Run(Start start) {
    // The spies are set up before the start, since a signal sent while start() is still running
    // would otherwise be missed.
    QSignalSpy failed(&form().Runner(), &BatchRunner::RunFailed);
    QSignalSpy ended(&form().Runner(), &BatchRunner::RunEnded);
    start();
    EXPECT_TRUE(app.WaitForBatch(300000));
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(failed.isEmpty()) << (failed.isEmpty() ? std::string() : failed.first().at(0).toString().toStdString());
    return planned.OutputPath;
  }

  // The source converted as the only file of the list, English as the
  // default audio language.
  QString Convert(const QString& source, int profile, int format) {
    SetPanel(form(), profile, format);
    Control<QCheckBox>(form(), "KeepAllAudioBox")->setChecked(false);
    EXPECT_TRUE(form().AddVideoFile(source));
    return Run([this] { form().ConvertAll(); });
  }

  static double DurationMs(const QString& file) {
    // The length is in milliseconds. Text that is no number becomes 0, which the callers' checks
    // against a real length do not accept.
    return MediaInfoField(file, General, QStringLiteral("Duration")).toDouble();
  }

  TestApp app;
  JobPlan planned;  // the last job the runner planned
};

// A 2 s MP4 of the lavfi video source with `audioTracks` untagged AAC
// streams, copied from the shared media catalogue.
bool MakeSource(const QString& path, const QString& video, int audioTracks) {
  // The duration is appended with a colon, so the video source must already carry an option:
  // testsrc=size=160x90:rate=10 becomes testsrc=size=160x90:rate=10:duration=2. Input 0 is the
  // picture, input 1 the tone.
  QStringList args{QStringLiteral("-f"),   QStringLiteral("lavfi"), QStringLiteral("-i"),
                   video + QStringLiteral(":duration=2"),
                   QStringLiteral("-f"),   QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=duration=2"),
                   QStringLiteral("-map"), QStringLiteral("0:v")};
  // Mapping the same tone again adds another stream to the file, so 3 gives three audio tracks
  // from one input.
  for (int i = 0; i < audioTracks; ++i) args << QStringLiteral("-map") << QStringLiteral("1:a");
  args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
       << QStringLiteral("ultrafast") << QStringLiteral("-c:a") << QStringLiteral("aac");
  return CopyOfMedia(FfmpegRecipe(QFileInfo(path).fileName(), args), path);
}

}  // namespace

TEST_F(RealEncoder, CustomProfileAndNormalPresetGiveTheSourcesDuration) {
  const QString source = app.Dir() + QStringLiteral("my clip.mp4");
  ASSERT_TRUE(MakeClip(source, 3, 320, 180));
  // The outputs are compared with the measured length of the clip, not with the 3 seconds asked
  // for. The check below keeps an unreadable source, read as 0, from matching an equally
  // unreadable output.
  const double length = DurationMs(source);
  ASSERT_GT(length, 2500);

  // HandBrakeCLI writes into the file the runner created under the name
  // (two passes, or one): the record of that file and the marks on it hold
  // for what it wrote.
  const auto writtenInPlace = [this](const QString& output) {
    EXPECT_TRUE(IsCreatedFile(output, planned.OutputCreated)) << output.toStdString();
    const OutputMarks marks(form().StateDir);
    EXPECT_TRUE(marks.FinishedTest()(output));
    EXPECT_FALSE(marks.BeingWritten(output));
  };
  Control<QCheckBox>(form(), "DecombBox")->setChecked(true);
  const QString custom = Convert(source, 12, 0);
  writtenInPlace(custom);
  EXPECT_EQ(custom, app.Dir() + QStringLiteral("my clip.mkv"));
  EXPECT_EQ(MediaInfoField(custom, General, QStringLiteral("Format")), QStringLiteral("Matroska"));
  EXPECT_NEAR(DurationMs(custom), length, 200);

  // Format 1 would give my clip.mp4, the name of the source, so this output gets six
  // random-looking characters after an underscore, while the mkv above could take the plain name.
  const QString normal = Convert(source, 0, 1);
  writtenInPlace(normal);
  // The source itself is an MP4: it is never overwritten.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/my clip_[a-z0-9]{6}\\.mp4$")).match(normal).hasMatch())
      << normal.toStdString();
  EXPECT_EQ(MediaInfoField(normal, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
  EXPECT_NEAR(DurationMs(normal), length, 200);
}

TEST_F(RealEncoder, CustomProfileKeepsTheEnglishAudioOfTwoLanguages) {
  const QString source = app.Dir() + QStringLiteral("two languages.mkv");
  ASSERT_TRUE(MakeTwoLanguageClip(source, 2));
  const QString output = Convert(source, 12, 0);
  // Track numbers count from 1, so this is the second stream. The plan and the file are both
  // checked: one shows the choice, the other that the encoder followed it.
  EXPECT_EQ(planned.Options.AudioStreams, QStringLiteral("2"));
  EXPECT_EQ(MediaInfoField(output, General, QStringLiteral("AudioCount")), QStringLiteral("1"));
  EXPECT_EQ(MediaInfoField(output, Audio, QStringLiteral("Language/String")), QStringLiteral("English"));
}

TEST_F(RealEncoder, EveryAudioTrackOfAnUntaggedSourceIsKept) {
  const QString source = app.Dir() + QStringLiteral("untagged.mp4");
  ASSERT_TRUE(MakeSource(source, QStringLiteral("testsrc=size=160x90:rate=10"), 3));
  const QString output = Convert(source, 12, 0);
  // No track matches the default language here, and the choice falls back to all of them instead
  // of leaving the output silent.
  EXPECT_EQ(planned.Options.AudioStreams, QStringLiteral("1,2,3"));
  EXPECT_EQ(MediaInfoField(output, General, QStringLiteral("AudioCount")), QStringLiteral("3"));
}

TEST_F(RealEncoder, AnIPodGetsAtMostThirtyFramesASecond) {
  const QString source = app.Dir() + QStringLiteral("fast.mp4");
  ASSERT_TRUE(MakeSource(source, QStringLiteral("testsrc=size=320x180:rate=60000/1001"), 1));
  // 60000/1001 is 59.94. Without a source faster than 30, the limit below would hold even if
  // nothing capped the rate.
  ASSERT_EQ(MediaInfoField(source, Video, QStringLiteral("FrameRate")), QStringLiteral("59.940"));
  const QString output = Convert(source, 2, 1);
  const double rate = MediaInfoField(output, Video, QStringLiteral("FrameRate")).toDouble();
  // A missing frame rate reads as 0 and would pass the upper limit alone.
  EXPECT_GT(rate, 0);
  EXPECT_LE(rate, 30);
}

TEST_F(RealEncoder, DeviceProfilesUseTheShippedPresets) {
  const QString wide = app.Dir() + QStringLiteral("wide.mkv");
  ASSERT_TRUE(MakeClip(wide, 2, 640, 360));
  const QString ipod = Convert(wide, 2, 1);
  EXPECT_TRUE(ipod.endsWith(QStringLiteral("/wide.mp4"))) << ipod.toStdString();
  const int width = MediaInfoField(ipod, Video, QStringLiteral("Width")).toInt();
  EXPECT_GT(width, 0);
  EXPECT_LE(width, 320);

  const QString appleTv = Convert(wide, 10, 1);
  // The same format choice that gave the iPod an mp4 gives this profile the extension m4v; the
  // container is still MPEG-4.
  EXPECT_TRUE(appleTv.endsWith(QStringLiteral("/wide.m4v"))) << appleTv.toStdString();
  EXPECT_EQ(MediaInfoField(appleTv, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
}

TEST_F(RealEncoder, SampleOfA200SecondClipIsTheMinuteInTheMiddle) {
  const QString source = app.Dir() + QStringLiteral("movie.mkv");
  ASSERT_TRUE(CopyOfMedia(
      FfmpegRecipe(
          QStringLiteral("movie.mkv"),
          {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
           QStringLiteral("testsrc=size=160x90:rate=5:duration=200"), QStringLiteral("-f"), QStringLiteral("lavfi"),
           QStringLiteral("-i"), QStringLiteral("sine=duration=200"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
           QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")}),
      source));
  SetPanel(form(), 12, 0);
  // The line clicked, then the sample button.
  form().AnalyseFile(source);
  ASSERT_TRUE(app.WaitForAnalysis());
  const QString sample = Run([this] { form().MakeSampleBtnClick(); });
  EXPECT_EQ(sample, app.Dir() + QStringLiteral("movie_sample.mkv"));
  // The minute is centred: (200 - 60) / 2 = 70, so the sample runs from second 70 to 130.
  EXPECT_EQ(planned.SampleStart, 70);
  EXPECT_NEAR(DurationMs(sample), 60000, 1500);
}
