#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include "JobSetup.h"
#include "app/Platform.h"
#include "encode/EncoderProcess.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// Real HandBrakeCLI runs on small clips made by ffmpeg, with the shipped
// preset file; outputs are read with libmediainfo.

namespace {

using MediaInfoDll::Audio;
using MediaInfoDll::General;
using MediaInfoDll::Video;

class RealEncoder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(app.Dir() + QStringLiteral("lib")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PRESET_FILE), Platform::PresetFile(app.Dir())));
    ASSERT_TRUE(app.Start());
  }
  TForm1& form() { return app.Form(); }

  // Runs one job to its end and returns the output file.
  template <typename Launch>
  QString Run(Launch launch) {
    QSignalSpy ended(form().Encoder(), &EncoderProcess::Terminated);
    launch();
    EXPECT_TRUE(ended.wait(300000));
    EXPECT_EQ(ended.size(), 1);
    if (!ended.isEmpty()) EXPECT_EQ(ended.first().at(0).toInt(), 0);
    return form().Job.OutputBase + QLatin1Char('.') + form().Job.OutputFormat;
  }

  // The job state filled by hand as the probe would.
  QString ConvertByHand(const QString& source, int profile, int format) {
    SetPanel(form(), profile, format);
    SetProbedSource(form(), source);
    return Run([this] {
      form().BuildOutputAndFilterArgs();
      form().StartConversion();
    });
  }

  // Probed by the program itself, English as the default audio language.
  QString ConvertProbed(const QString& source, int profile, int format, bool sample = false) {
    SetPanel(form(), profile, format);
    form().AudioLang->SetText(QStringLiteral("English"));
    form().KeepAllAudioBox->setChecked(false);
    form().Job.CurrentFile = source;
    form().Job.SampleMode = sample ? 1 : 0;
    form().Job.AnalyseOnly = 0;
    form().Job.JobCancelled = 0;
    return Run([this] { form().ProbeCurrentFile(); });
  }

  static double DurationMs(const QString& file) {
    return MediaInfoField(file, General, QStringLiteral("Duration")).toDouble();
  }

  TestApp app;
};

}  // namespace

TEST_F(RealEncoder, CustomProfileAndNormalPresetGiveTheSourcesDuration) {
  const QString source = app.Dir() + QStringLiteral("my clip.mp4");
  ASSERT_TRUE(MakeClip(source, 3, 320, 180));
  const double length = DurationMs(source);
  ASSERT_GT(length, 2500);

  form().DecombBox->setChecked(true);
  const QString custom = ConvertByHand(source, 12, 0);
  EXPECT_EQ(custom, app.Dir() + QStringLiteral("my clip.mkv"));
  EXPECT_EQ(MediaInfoField(custom, General, QStringLiteral("Format")), QStringLiteral("Matroska"));
  EXPECT_NEAR(DurationMs(custom), length, 200);

  const QString normal = ConvertByHand(source, 0, 1);
  // The source itself is an MP4: it is never overwritten.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/my clip_[a-z0-9]{6}\\.mp4$")).match(normal).hasMatch())
      << normal.toStdString();
  EXPECT_EQ(MediaInfoField(normal, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
  EXPECT_NEAR(DurationMs(normal), length, 200);
}

TEST_F(RealEncoder, CustomProfileKeepsTheEnglishAudioOfTwoLanguages) {
  const QString source = app.Dir() + QStringLiteral("two languages.mkv");
  ASSERT_TRUE(MakeTwoLanguageClip(source, 2));
  const QString output = ConvertProbed(source, 12, 0);
  EXPECT_EQ(form().Job.AudioTrackArg, QStringLiteral("2"));
  EXPECT_EQ(MediaInfoField(output, General, QStringLiteral("AudioCount")), QStringLiteral("1"));
  EXPECT_EQ(MediaInfoField(output, Audio, QStringLiteral("Language/String")), QStringLiteral("English"));
}

TEST_F(RealEncoder, DeviceProfilesUseTheShippedPresets) {
  const QString wide = app.Dir() + QStringLiteral("wide.mkv");
  ASSERT_TRUE(MakeClip(wide, 2, 640, 360));
  const QString ipod = ConvertProbed(wide, 2, 1);
  EXPECT_TRUE(ipod.endsWith(QStringLiteral("/wide.mp4"))) << ipod.toStdString();
  const int width = MediaInfoField(ipod, Video, QStringLiteral("Width")).toInt();
  EXPECT_GT(width, 0);
  EXPECT_LE(width, 320);

  const QString appleTv = ConvertProbed(wide, 10, 1);
  EXPECT_TRUE(appleTv.endsWith(QStringLiteral("/wide.m4v"))) << appleTv.toStdString();
  EXPECT_EQ(MediaInfoField(appleTv, General, QStringLiteral("Format")), QStringLiteral("MPEG-4"));
}

TEST_F(RealEncoder, SampleOfA200SecondClipIsTheMinuteInTheMiddle) {
  const QString source = app.Dir() + QStringLiteral("movie.mkv");
  ASSERT_TRUE(RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=160x90:rate=5:duration=200"), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=200"),
                         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                         QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")},
                        source));
  const QString sample = ConvertProbed(source, 12, 0, true);
  EXPECT_EQ(sample, app.Dir() + QStringLiteral("movie_sample.mkv"));
  EXPECT_EQ(form().Job.SampleStart, 70);
  EXPECT_NEAR(DurationMs(sample), 60000, 1500);
}
