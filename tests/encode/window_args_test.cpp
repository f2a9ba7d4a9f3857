#include <gtest/gtest.h>

#include <QSignalSpy>

#include "JobSetup.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/Controls.h"

// The window's part of a job's video bitrate: the automatic and original
// values a run decides are shown on the spin through its change signal (and
// so stored); the cap at the source's bitrate decides that run only.

namespace {

class WindowArgs : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InstallFakeEncoder(0, 20);
    ASSERT_TRUE(app.Start());
    SetPanel(form(), 12, 0);
  }
  MainWindow& form() { return app.Form(); }

  // A sample of the clicked line, whose probe found these facts; returns
  // the bitrate the encoder was given.
  QString SampleBitrate(const MediaFacts& facts) {
    form().SelectedFile = app.Dir() + QStringLiteral("clip.avi");
    form().SelectedFacts = facts;
    form().MakeSampleBtnClick();
    EXPECT_TRUE(app.WaitForBatch());
    const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + QStringLiteral("lib/"));
    return runs.isEmpty() ? QString() : RunOption(runs.last(), QStringLiteral("-b"));
  }

  TestApp app;
};

MediaFacts Source(const char* width, const char* bitrate) {
  return OneAudioFacts(QStringLiteral("00:03:02"), QString::fromUtf8(width), QString::fromUtf8(bitrate));
}

}  // namespace

TEST_F(WindowArgs, AutoBitrateGoesThroughTheSpinAndTheCapOnlyIntoTheRun) {
  Control<QCheckBox>(form(), "AutoBitrateBox")->setChecked(true);
  const QString stored = app.ReadIni();
  const int chosen = form().Settings.VideoBitrate;
  EXPECT_EQ(SampleBitrate(Source("1920", "4000")), QStringLiteral("4000"));
  // The spin shows the bitrate planned for this source; qv.ini keeps the stored one.
  EXPECT_EQ(Control<SpinEdit>(form(), "VBitrateSpin")->value(), 6500);
  EXPECT_EQ(app.ReadIni(), stored);
  EXPECT_EQ(form().Settings.VideoBitrate, chosen);
  const QStringList lines = form().ActivityLogLines().Lines();
  const int section = lines.indexOf(QStringLiteral(" ------------- Program Section -------------"));
  ASSERT_GE(section, 0);
  EXPECT_EQ(lines.mid(section + 1, 2),
            QStringList({QStringLiteral(" Video bitrate: the auto bitrate is higher than the original."),
                         QStringLiteral(" Video bitrate: %-b 4000%")}));
}

TEST_F(WindowArgs, SourceUnderTheSpinsLimit) {
  // Capped: the run gets the spin's lowest value, the spin keeps the user's.
  Control<SpinEdit>(form(), "VBitrateSpin")->setValue(2000);
  EXPECT_EQ(SampleBitrate(Source("320", "500")), QStringLiteral("700"));
  EXPECT_EQ(Control<SpinEdit>(form(), "VBitrateSpin")->value(), 2000);
  EXPECT_TRUE(app.ReadIni().contains(QStringLiteral("VBitrate=2000\r\n")));

  // The original bitrate is used as it is; the spin shows it within its limits.
  Control<QCheckBox>(form(), "OriginalBitrateBox")->setChecked(true);
  Control<SpinEdit>(form(), "VBitrateSpin")->setValue(2000);
  EXPECT_EQ(SampleBitrate(Source("320", "500")), QStringLiteral("500"));
  EXPECT_EQ(Control<SpinEdit>(form(), "VBitrateSpin")->value(), 700);
}
