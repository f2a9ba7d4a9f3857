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

// Real HandBrakeCLI runs on a small clip; the job state is filled by hand as
// the probe would.

namespace {

class RealEncoder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(app.Dir() + QStringLiteral("lib")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PRESET_FILE), Platform::PresetFile(app.Dir())));
    source = app.Dir() + QStringLiteral("my clip.mp4");
    ASSERT_TRUE(MakeClip(source, 3, 320, 180));
    ASSERT_TRUE(app.Start());
  }

  // Converts the clip and returns the output file.
  QString Convert(int profile, int format) {
    SetPanel(app.Form(), profile, format);
    SetProbedSource(app.Form(), source);
    QSignalSpy ended(app.Form().Encoder(), &EncoderProcess::Terminated);
    app.Form().BuildOutputAndFilterArgs();
    app.Form().StartConversion();
    EXPECT_TRUE(ended.wait(300000));
    EXPECT_EQ(ended.size(), 1);
    if (!ended.isEmpty()) EXPECT_EQ(ended.first().at(0).toInt(), 0);
    return app.Form().Job.OutputBase + QLatin1Char('.') + app.Form().Job.OutputFormat;
  }

  static double DurationMs(const QString& file) {
    return MediaInfoField(file, QStringLiteral("General;%Duration%")).toDouble();
  }

  TestApp app;
  QString source;
};

}  // namespace

TEST_F(RealEncoder, CustomProfileAndNormalPresetGiveTheSourcesDuration) {
  const double length = DurationMs(source);
  ASSERT_GT(length, 2500);

  app.Form().DecombBox->setChecked(true);
  const QString custom = Convert(12, 0);
  EXPECT_EQ(custom, app.Dir() + QStringLiteral("my clip.mkv"));
  EXPECT_EQ(MediaInfoField(custom, QStringLiteral("General;%Format%")), QStringLiteral("Matroska"));
  EXPECT_NEAR(DurationMs(custom), length, 200);

  const QString normal = Convert(0, 1);
  // The source itself is an MP4: it is never overwritten.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/my clip_[a-z0-9]{6}\\.mp4$")).match(normal).hasMatch())
      << normal.toStdString();
  EXPECT_EQ(MediaInfoField(normal, QStringLiteral("General;%Format%")), QStringLiteral("MPEG-4"));
  EXPECT_NEAR(DurationMs(normal), length, 200);
}
