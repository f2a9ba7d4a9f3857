// What the list and the window are after a batch: the end of a skipped last
// file, a stop, files handed over by another start, a sample of one line.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/CutDialog.h"
#include "app/StatusWindow.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"a.mkv", ClipRecipe(2, 160, 90)},
      {"b.mkv", ClipRecipe(2, 160, 90)},
      {"c.mkv", ClipRecipe(2, 160, 90)},
      // long enough for a sample
      {"long.mkv", ClipRecipe(200, 160, 90)},
  };
  return folder;
}

class ListAfterBatch : public ::testing::Test {
 protected:
  // The stand-in encoder runs long enough to be skipped or stopped.
  void Start(const QStringList& files, int encoderMs = 1500) {
    app.InstallFakeEncoder(0, encoderMs);
    ASSERT_TRUE(app.Start());
    for (const QString& file : files) ASSERT_TRUE(form().AddVideoFile(file));
    form().RefreshFileList();
  }
  MainWindow& form() { return app.Form(); }
  // The encoder of the n-th run has started and recorded its arguments.
  bool WaitForRun(int n) {
    return QTest::qWaitFor([&] { return form().Runner().EncoderRunning() && Inputs().size() == n; }, 20000);
  }
  QStringList Inputs() const {
    QStringList inputs;
    for (const QStringList& run : FakeEncoderRuns(app.Dir() + QStringLiteral("lib/"))) inputs << RunOption(run, "-i");
    return inputs;
  }
  QStringList LineTexts() {
    QStringList texts;
    for (int i = 0; i < form().VideoCount(); ++i) texts << LinesOf(form()).model()->index(i, 0).data().toString();
    return texts;
  }
  TestApp app;
};

TEST_F(ListAfterBatch, SkippingTheLastFileEndsTheBatchAndTheWindowComesBack) {
  Start({Media().Path("a.mkv")});
  form().ConvertAll();
  ASSERT_TRUE(WaitForRun(1));
  ASSERT_TRUE(form().isMinimized());
  emit form().Status->SkipRequested(form().Runner().ConvertingFiles().value(0));
  ASSERT_TRUE(app.WaitForBatch());

  EXPECT_FALSE(form().isMinimized());
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_EQ(LineTexts(), QStringList{QStringLiteral("a.mkv — skipped")});
  // Convert works again: the skipped file is converted this time.
  form().ConvertAll();
  ASSERT_TRUE(form().Runner().IsBusy());
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(Inputs(), QStringList({Media().Path("a.mkv"), Media().Path("a.mkv")}));
  EXPECT_EQ(form().VideoCount(), 0);
}

TEST_F(ListAfterBatch, AfterAStopTheNextConvertTakesOnlyTheFilesNotConverted) {
  Start({Media().Path("a.mkv"), Media().Path("b.mkv"), Media().Path("c.mkv")}, 1000);
  QSignalSpy ended(&form().Runner(), &BatchRunner::FileEnded);
  form().ConvertAll();
  ASSERT_TRUE(ended.wait(20000));  // a.mkv converted
  ASSERT_TRUE(WaitForRun(2));      // b.mkv under way
  emit form().Status->StopRequested();
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(LineTexts(), QStringList({QStringLiteral("b.mkv — skipped"), QStringLiteral("c.mkv")}));

  form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(Inputs(), QStringList({Media().Path("a.mkv"), Media().Path("b.mkv"), Media().Path("b.mkv"),
                                   Media().Path("c.mkv")}));
  EXPECT_EQ(form().VideoCount(), 0);
}

TEST_F(ListAfterBatch, AFileHandedOverDuringABatchJoinsItOnce) {
  Start({Media().Path("a.mkv")});
  form().ConvertAll();
  ASSERT_TRUE(WaitForRun(1));
  form().FilesFromAnotherStart({Media().Path("b.mkv")});
  ASSERT_TRUE(app.WaitForBatch());

  EXPECT_EQ(Inputs(), QStringList({Media().Path("a.mkv"), Media().Path("b.mkv")}));
  EXPECT_EQ(form().VideoCount(), 0);
  ASSERT_EQ(app.Ui.Notifications.size(), 1);
  EXPECT_TRUE(app.Ui.Notifications.first().startsWith(QStringLiteral("2 files converted"))) << app.Ui.Notifications.first().toStdString();
  // A press of Convert after it converts nothing again.
  form().ConvertAll();
  EXPECT_FALSE(form().Runner().IsBusy());
}

TEST_F(ListAfterBatch, FilesHandedOverWhileTheCutWindowIsOpenWaitForItToClose) {
  Start({}, 100);
  app.Cut().show();
  form().FilesFromAnotherStart({Media().Path("a.mkv")});
  QTest::qWait(200);
  EXPECT_FALSE(form().Runner().IsBusy());
  EXPECT_EQ(form().VideoCount(), 0);

  app.Cut().reject();
  ASSERT_TRUE(QTest::qWaitFor([this] { return form().Runner().IsBusy(); }, 5000));
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(Inputs(), QStringList{Media().Path("a.mkv")});
}

TEST_F(ListAfterBatch, ASampleOfTheLastLineLeavesTheListAsItWas) {
  Start({Media().Path("a.mkv"), Media().Path("long.mkv")}, 100);
  form().StoreCutRange(Media().Path("a.mkv"), CutRange{0, 1});
  ListOf(form()).SelectLine(1);
  ASSERT_TRUE(app.WaitForAnalysis());
  QSignalSpy finished(&form(), &MainWindow::RunFinished);
  form().MakeSampleBtnClick();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(Inputs(), QStringList{Media().Path("long.mkv")});
  EXPECT_TRUE(form().ConvertBtn->isEnabled());

  ASSERT_EQ(form().VideoCount(), 2);
  EXPECT_EQ(form().VideoAt(0).Settings.Cut, (CutRange{0, 1}));
  // The first line shows its range, as before the sample.
  EXPECT_EQ(LineTexts(), QStringList({QStringLiteral(u"a.mkv (0:00\u20130:01)"), QStringLiteral("long.mkv")}));
}

}  // namespace
