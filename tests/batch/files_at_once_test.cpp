/*
 * Runs the main window against a fake encoder, first to check how the number of conversions is
 * stored, then to pause two at once. The pause test holds its encoders at a file named "gate",
 * which it creates only while the batch is paused, and then either resumes or stops. What was
 * started is read from the run and process id records in the encoder's folder, and what is halted
 * or gone from the state of the process groups. The clips are shared, while each pass has its own
 * program.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/MainWindow.h"
#include "app/StatusWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// The window converting several files at once: the person's choice of how
// many, a line for each in the status window, and Pause.

namespace {

// Built at the first call and kept until the program exits, so both passes of the pause test read
// the same three clips.
MediaFolder& Media() {
  static MediaFolder folder{
      {"a.mkv", ClipRecipe(2, 160, 90)},
      {"b.mkv", ClipRecipe(2, 160, 90)},
      {"c.mkv", ClipRecipe(2, 160, 90)},
  };
  return folder;
}

constexpr int kTimeoutMs = 60000;

TEST(FilesAtOnce, TheNumberIsStoredOnlyWhenThePersonChoosesIt) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  auto* spin = app.Form().findChild<QSpinBox*>(QStringLiteral("ConversionsSpin"));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->value(), 1);
  // The 1 shown so far is a default: it must not be written to the ini file before the person has
  // changed it.
  EXPECT_FALSE(app.ReadIni().contains(QStringLiteral("ConversionsAtOnce")));
  EXPECT_EQ(app.Form().Runner().ConversionsAtOnce(), 1);
  if (spin->maximum() < 2) GTEST_SKIP() << "a machine of one core offers one conversion at once";
  // Steps the value from 1 to 2 as the arrow button does, so the change goes through the control's
  // own signals.
  spin->stepBy(1);
  EXPECT_TRUE(app.ReadIni().contains(QStringLiteral("ConversionsAtOnce=2")));
  EXPECT_EQ(app.Form().Runner().ConversionsAtOnce(), 2);
}

TEST(FilesAtOnce, TwoFilesConvertAtOnceAndPauseHoldsBothUntilResumeOrStop) {
  struct Case {
    const char* name;
    bool stopWhilePaused;
  };
  for (const Case& c : {Case{"resumed", false}, Case{"stopped while paused", true}}) {
    SCOPED_TRACE(c.name);
    TestApp app;
    app.WriteIni({QStringLiteral("[Quillvane]"), QStringLiteral("ConversionsAtOnce=2")});
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.waitFor = QStringLiteral("gate");
    encoder.sleepMs = 0;
    app.InstallFakeEncoder(encoder);
    // Three files for two places: the third shows whether anything new starts, with 2 runs while
    // paused or stopped and 3 after a resume.
    const QStringList files{Media().Path("a.mkv"), Media().Path("b.mkv"), Media().Path("c.mkv")};
    ASSERT_TRUE(app.Start(QStringList{QStringLiteral("quillvane")} + files));
    MainWindow& form = app.Form();
    StatusWindow& status = *form.Status;
    form.ConvertAll();
    // Both are waited for, since a file's caption in the window does not yet mean that its encoder
    // has recorded a process id.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status.FileCaptions().size() == 2 && FakeEncoderPids(app.EncoderDir()).size() == 2; },
        kTimeoutMs));
    EXPECT_EQ(status.FileCaptions(), (QStringList{"File 1 of 3: a.mkv", "File 2 of 3: b.mkv"}));
    EXPECT_TRUE(app.Ui.Awake.last());
    auto* pause = status.findChild<QPushButton*>(QStringLiteral("pause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // Kept from before the pause, for the check at the end that these two groups are gone.
    const QList<qint64> groups = FakeEncoderPids(app.EncoderDir());

    status.ClickPause();
    EXPECT_TRUE(form.Runner().IsPaused());
    EXPECT_TRUE(QTest::qWaitFor([&] { return GroupsStopped(groups); }, kTimeoutMs));
    EXPECT_TRUE(status.windowTitle().startsWith(QStringLiteral("Paused"))) << status.windowTitle().toStdString();
    EXPECT_EQ(pause->text(), QStringLiteral("Resume"));
    EXPECT_FALSE(app.Ui.Awake.last());  // the computer may sleep meanwhile
    // Paused, no file moves on, whatever the encoders could do.
    ASSERT_TRUE(QFile(app.EncoderDir() + "gate").open(QIODevice::WriteOnly));
    // The gate is open now, so an encoder that was not really halted would have 300 ms to finish
    // and let the third file start.
    QTest::qWait(300);
    EXPECT_EQ(status.FileCaptions().size(), 2);
    EXPECT_EQ(FakeEncoderRuns(app.EncoderDir()).size(), 2);

    if (c.stopWhilePaused) {
      status.ClickStop();
      ASSERT_TRUE(app.WaitForBatch(kTimeoutMs));
      EXPECT_EQ(FakeEncoderRuns(app.EncoderDir()).size(), 2);
      EXPECT_EQ(form.VideoCount(), 3);  // nothing converted: every line stays
    } else {
      status.ClickPause();
      EXPECT_FALSE(form.Runner().IsPaused());
      EXPECT_TRUE(app.Ui.Awake.last());
      EXPECT_FALSE(status.windowTitle().startsWith(QStringLiteral("Paused")));
      ASSERT_TRUE(app.WaitForBatch(kTimeoutMs));
      EXPECT_EQ(FakeEncoderRuns(app.EncoderDir()).size(), 3);
      EXPECT_EQ(form.VideoCount(), 0);  // every line converted
    }
    EXPECT_FALSE(app.Ui.Awake.last());
    // No encoder is left behind, stopped or running.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // A group without any state has no process left; a stopped one would still be listed and
          // keep the wait going.
          for (qint64 group : groups)
            if (!ProcessGroupStates(group).isEmpty()) return false;
          return true;
        },
        kTimeoutMs));
  }
}

}  // namespace
