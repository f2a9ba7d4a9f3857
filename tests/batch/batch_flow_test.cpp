#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "encode/EncoderProcess.h"
#include "app/StatusWindow.h"
#include "model/VideoItem.h"
#include "session/BatchSummary.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/Controls.h"

// Batch flows with the fake encoder: one file after another, samples, the end
// of each run.

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"one.mkv", ClipRecipe(2, 160, 90)},
      {"two.mp4", ClipRecipe(2, 160, 90, "eng", "mp4")},
      {"long.mkv", ClipRecipe(200, 160, 90)},
      {"voice.mp4", FfmpegRecipe("voice.mp4", {"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"})},
      {"broken.mp4", TextRecipe("a shopping list, not a video\n", "mp4")},
  };
  return folder;
}

QStringList Lines(const TestApp& app) { return app.ReadLogFile().split(QStringLiteral("\r\n")); }

// Earlier tests leave their samples beside the source: a later sample takes
// a free name.
bool IsSampleOfLong(const QString& output) {
  return QRegularExpression("/long_sample(_[a-z0-9]{6})?\\.mkv$").match(output).hasMatch();
}

// The summary's line of a converted file: its source's size and its output's.
QString SizesLine(const QString& source, const QString& output) {
  return QFileInfo(source).fileName() + ": " + SizesText({QFileInfo(source).size(), QFileInfo(output).size()});
}

int CountContaining(const QStringList& lines, const QString& text) {
  int n = 0;
  for (const QString& line : lines) n += line.contains(text) ? 1 : 0;
  return n;
}

class BatchFlow : public ::testing::Test {
 protected:
  void StartWithFiles(const QStringList& files, int exitCode = 0) {
    app.InstallFakeEncoder(exitCode, 100);
    ASSERT_TRUE(app.Start());
    for (const QString& file : files) ASSERT_TRUE(app.Form().AddVideoFile(file)) << file.toStdString();
    app.Form().RefreshFileList();
  }
  QList<QStringList> Runs() const { return FakeEncoderRuns(app.Dir() + QStringLiteral("lib/")); }

  TestApp app;
};

TEST_F(BatchFlow, ConvertsTwoFilesOneAfterTheOtherAndEmptiesTheList) {
  StartWithFiles({Media().Path("one.mkv"), Media().Path("two.mp4")});
  QStringList named;  // the status window's batch line at each start
  QObject::connect(&app.Form().Runner(), &BatchRunner::EncoderStarted, &app.Form(),
                   [&] { named << app.Form().Status->FileCaptions().join(","); });
  app.Form().ConvertBtnClick();
  ASSERT_TRUE(app.WaitForBatch());

  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(RunOption(runs.at(0), "-i"), Media().Path("one.mkv"));
  EXPECT_EQ(RunOption(runs.at(1), "-i"), Media().Path("two.mp4"));
  EXPECT_EQ(app.Ui.DialogsShown, 0);
  EXPECT_EQ(app.Form().VideoCount(), 0);
  // The folder is opened when asked, by the summary's button or the
  // notification's, and not before.
  EXPECT_EQ(app.Ui.Opened, QStringList());
  StatusWindow& status = *app.Form().Status;
  // The fake encoder's outputs are smaller than their sources.
  const qint64 saved = QFileInfo(Media().Path("one.mkv")).size() + QFileInfo(Media().Path("two.mp4")).size() -
                       QFileInfo(RunOption(runs.at(0), "-o")).size() - QFileInfo(RunOption(runs.at(1), "-o")).size();
  EXPECT_EQ(status.StatusText(), "2 files converted: " + SizeText(saved) + " saved\n\n" +
                                     SizesLine(Media().Path("one.mkv"), RunOption(runs.at(0), "-o")) + "\n" +
                                     SizesLine(Media().Path("two.mp4"), RunOption(runs.at(1), "-o")) +
                                     "\n\nOutput folder: " + Media().Dir());
  ASSERT_TRUE(status.findChild<QPushButton*>("open-folder")->isVisible());
  EXPECT_EQ(status.findChild<QPushButton*>("open-folder")->text(), "Open folder");
  status.findChild<QPushButton*>("open-folder")->click();
  EXPECT_EQ(app.Ui.Opened, QStringList{Media().Dir()});
  ASSERT_EQ(app.Ui.NotificationActions.size(), 1);
  EXPECT_EQ(app.Ui.NotificationActions.first().Caption, "Open folder");
  app.Ui.NotificationActions.first().Run();
  EXPECT_EQ(app.Ui.Opened, QStringList(2, Media().Dir()));
  const QStringList lines = Lines(app);
  EXPECT_EQ(CountContaining(lines, " File(0) name: " + Media().Path("one.mkv")), 1);
  EXPECT_EQ(CountContaining(lines, " File(1) name: " + Media().Path("two.mp4")), 1);
  EXPECT_EQ(CountContaining(lines, ": CONVERT FINISHED."), 2);
  EXPECT_EQ(CountContaining(lines, " Data: Preset12,"), 2);
  EXPECT_FALSE(app.Form().isMinimized());
  EXPECT_TRUE(app.Form().ConvertBtn->isEnabled());
  // The status window named each file of two.
  ASSERT_EQ(named.size(), 2);
  EXPECT_TRUE(named.at(1).startsWith("File 2 of 2: two.mp4")) << named.at(1).toStdString();
}

TEST_F(BatchFlow, AfterABatchTheLogFileHoldsTheLogsLinesInUtf8WithCrLf) {
  QTemporaryDir folder;
  const QString named = folder.filePath(QStringLiteral(u"\u00E9t\u00E9 \u65E5\u672C.mkv"));
  ASSERT_TRUE(QFile::copy(Media().Path("one.mkv"), named));
  StartWithFiles({named, Media().Path("two.mp4")});
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  QByteArray expected;
  for (const QString& line : app.Form().ActivityLogLines().Lines()) expected += line.toUtf8() + "\r\n";
  QFile log(app.Dir() + QStringLiteral("log.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll(), expected);
  EXPECT_TRUE(expected.contains(named.toUtf8()));
}

TEST_F(BatchFlow, MakesTheSampleThenTheFullConversion) {
  app.InstallFakeEncoder(0, 100);
  ASSERT_TRUE(app.Start());
  Control<QCheckBox>(app.Form(), "AlwaysMakeASampleBox")->setChecked(true);
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("long.mkv")));
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 2);
  EXPECT_TRUE(IsSampleOfLong(RunOption(runs.at(0), "-o")));
  EXPECT_EQ(RunOption(runs.at(0), "--start-at"), "duration:70");  // 200 s / 2 - 30
  EXPECT_EQ(RunOption(runs.at(0), "--stop-at"), "duration:60");
  EXPECT_FALSE(RunOption(runs.at(1), "-o").contains("_sample"));
  EXPECT_FALSE(runs.at(1).join(' ').contains("--start-at"));
  EXPECT_EQ(app.Ui.Opened.size(), 1);
  const QStringList lines = Lines(app);
  EXPECT_EQ(CountContaining(lines, " Sample too: yes."), 1);
  EXPECT_EQ(CountContaining(lines, ": CONVERT FINISHED."), 2);
  EXPECT_EQ(app.Form().VideoCount(), 0);
}

// Nobody is beside a batch: an unreadable file fails with its reason, and
// the batch goes on with no box to answer, no folder opened and the window
// kept minimized; its end names the file and why, in the list and the summary.
TEST_F(BatchFlow, AnUnreadableFileFailsWithItsReasonAndNothingWaitsForAPerson) {
  StartWithFiles({Media().Path("one.mkv"), Media().Path("broken.mp4"), Media().Path("two.mp4")});
  QStringList met;  // what a person would have met as each file started
  QObject::connect(&app.Form().Runner(), &BatchRunner::FileStarting, &app.Form(), [&] {
    met << QStringLiteral("boxes %1, folders opened %2, minimized %3")
               .arg(app.Ui.Messages.size() + app.Ui.Errors.size() + app.Ui.Questions.size() + app.Ui.ModalsShown)
               .arg(app.Ui.Opened.size())
               .arg(app.Form().isMinimized());
  });
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(RunOption(runs.at(0), "-i"), Media().Path("one.mkv"));
  EXPECT_EQ(RunOption(runs.at(1), "-i"), Media().Path("two.mp4"));
  EXPECT_EQ(met, QStringList(3, "boxes 0, folders opened 0, minimized 1"));
  EXPECT_EQ(app.Ui.Messages + app.Ui.Errors + app.Ui.Questions, QStringList());
  EXPECT_EQ(app.Ui.Opened, QStringList());
  EXPECT_FALSE(app.Form().isMinimized());

  const QString failed = QStringLiteral("broken.mp4 — failed: not a video the media library can read");
  // The converted lines leave the list; the failed one stays, with its reason in full.
  ASSERT_EQ(app.Form().VideoCount(), 1);
  const QListView& list = LinesOf(app.Form());
  EXPECT_EQ(list.model()->index(0, 0).data().toString(), failed);
  EXPECT_GE(list.visualRect(list.model()->index(0, 0)).width(), list.fontMetrics().horizontalAdvance(failed));
  EXPECT_TRUE(app.Form().Status->isVisible());
  EXPECT_TRUE(app.Form().Status->StatusText().contains("\n" + failed + "\n")) << app.Form().Status->StatusText().toStdString();
  EXPECT_FALSE(app.Form().Status->windowTitle().contains("Converting")) << app.Form().Status->windowTitle().toStdString();
  EXPECT_EQ(CountContaining(Lines(app), ": ERROR - not a video the media library can read."), 1);
}

// In a German window the end speaks German, down to the reason; log.txt
// keeps the English reason a reader of any log can search for.
TEST_F(BatchFlow, TheEndSpeaksTheInterfaceLanguageAndTheLogStaysEnglish) {
  QDir().mkpath(app.Dir() + "languages");
  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/languages/German.txt", app.Dir() + "languages/German.txt"));
  app.WriteIni({"[Quillvane]", "Lang=German"});
  StartWithFiles({Media().Path("one.mkv"), Media().Path("broken.mp4")});
  EXPECT_EQ(Control<QAction>(app.Form(), "AddFolderAction")->text(), "Ordner hinzufügen...");
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  const QString failed = QStringLiteral("broken.mp4 — fehlgeschlagen: kein Video, das die Medienbibliothek lesen kann");
  ASSERT_EQ(app.Form().VideoCount(), 1);
  EXPECT_EQ(LinesOf(app.Form()).model()->index(0, 0).data().toString(), failed);
  const StatusWindow& status = *app.Form().Status;
  ASSERT_EQ(Runs().size(), 1);
  const QString output = RunOption(Runs().first(), "-o");
  const qint64 saved = QFileInfo(Media().Path("one.mkv")).size() - QFileInfo(output).size();
  EXPECT_EQ(status.StatusText(), "1 Datei umgewandelt: " + SizeText(saved) + " gespart, 1 fehlgeschlagen\n\n" +
                                     SizesLine(Media().Path("one.mkv"), output) + "\n\n" + failed +
                                     "\n\nAusgabeordner: " + Media().Dir());
  EXPECT_TRUE(status.windowTitle().startsWith("Umwandlung abgeschlossen")) << status.windowTitle().toStdString();
  EXPECT_EQ(status.findChild<QPushButton*>("stop")->text(), "Schließen");
  EXPECT_EQ(status.findChild<QPushButton*>("open-folder")->text(), "Ordner öffnen");
  EXPECT_EQ(CountContaining(Lines(app), ": ERROR - not a video the media library can read."), 1);
}

TEST_F(BatchFlow, RejectedLastFileStillRestoresTheWindowAndStaysListed) {
  StartWithFiles({Media().Path("one.mkv"), Media().Path("voice.mp4")});
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  EXPECT_EQ(Runs().size(), 1);
  EXPECT_FALSE(app.Form().isMinimized());
  ASSERT_EQ(app.Form().VideoCount(), 1);
  EXPECT_EQ(LinesOf(app.Form()).model()->index(0, 0).data().toString(), "voice.mp4 — failed: no video track");
  EXPECT_TRUE(app.Form().ConvertBtn->isEnabled());
}

// A lone file has no summary of its own, but one that fails before its run
// (no status window, no run errors) says why there, with nothing to open.
TEST_F(BatchFlow, ALoneUnreadableFileSaysWhyWithoutABox) {
  StartWithFiles({Media().Path("broken.mp4")});
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  EXPECT_EQ(Runs().size(), 0);
  EXPECT_EQ(app.Ui.Messages + app.Ui.Errors, QStringList());
  const StatusWindow& status = *app.Form().Status;
  EXPECT_TRUE(status.isVisible());
  EXPECT_EQ(status.StatusText(),
            "0 files converted, 1 failed\n\nbroken.mp4 — failed: not a video the media library can read");
  EXPECT_FALSE(status.findChild<QPushButton*>("open-folder")->isVisible());
  EXPECT_EQ(app.Ui.Notifications, QStringList{"0 files converted, 1 failed\n"});
  ASSERT_EQ(app.Ui.NotificationActions.size(), 1);
  EXPECT_TRUE(app.Ui.NotificationActions.first().Caption.isEmpty());
}

TEST_F(BatchFlow, AnotherProgramsEncoderDoesNotHoldTheBatch) {
  // A process named like the encoder, started elsewhere, runs for an hour:
  // far past the two minutes the batch is given, so a batch that waited for
  // it fails here, while a slow machine has time to spare. It is ended at
  // the test's end with its sleep (its own process group), whatever the
  // outcome.
  QTemporaryDir other;
  const QString otherLib = other.path() + "/";
  WriteFakeEncoder(otherLib, 0, 3600 * 1000);
  QProcess foreign;
  foreign.setChildProcessModifier([] { ::setpgid(0, 0); });
  foreign.start(otherLib + "HandBrakeCLI", {});
  ASSERT_TRUE(foreign.waitForStarted());
  const auto endForeign = qScopeGuard([&foreign] {
    const auto group = static_cast<pid_t>(foreign.processId());
    if (group > 0) ::kill(-group, SIGKILL);
    foreign.waitForFinished();
  });
  // It is under way before the batch starts.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !FakeEncoderPids(otherLib).isEmpty(); }, 20000));

  StartWithFiles({Media().Path("one.mkv"), Media().Path("two.mp4")});
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch(120000));

  EXPECT_EQ(Runs().size(), 2);
  EXPECT_EQ(foreign.state(), QProcess::Running);
}

TEST_F(BatchFlow, SampleButtonAfterAClickInTheList) {
  StartWithFiles({Media().Path("long.mkv")});
  ListOf(app.Form()).SelectLine(0);
  ListOf(app.Form()).lbVideoFilesClick();
  QSignalSpy finished(&app.Form(), &MainWindow::RunFinished);
  app.Form().MakeSampleBtnClick();
  ASSERT_TRUE(finished.wait(20000));

  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 1);
  EXPECT_TRUE(IsSampleOfLong(RunOption(runs.at(0), "-o")));
  EXPECT_EQ(RunOption(runs.at(0), "--stop-at"), "duration:60");
  EXPECT_EQ(app.Ui.Opened.size(), 1);
  // A sample converts no line: the file stays listed, with its settings.
  EXPECT_EQ(app.Form().VideoCount(), 1);
}

TEST_F(BatchFlow, SampleButtonWithoutCurrentFileAsksForOne) {
  app.InstallFakeEncoder(0, 100);
  ASSERT_TRUE(app.Start());
  app.Ui.NextChoice = {Media().Path("long.mkv")};
  QSignalSpy finished(&app.Form(), &MainWindow::RunFinished);
  app.Form().MakeSampleBtnClick();
  EXPECT_EQ(app.Ui.DialogsShown, 1);
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(Runs().size(), 1);
  EXPECT_TRUE(IsSampleOfLong(RunOption(Runs().at(0), "-o")));
  EXPECT_EQ(CountContaining(Lines(app), ": Get MediaInfo..."), 1);
}

TEST_F(BatchFlow, FailedEncoderRunIsLoggedAsAnError) {
  StartWithFiles({Media().Path("one.mkv")}, 3);
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  const QStringList lines = Lines(app);
  EXPECT_EQ(CountContaining(lines, " ERROR: the encoder ended with exit code 3."), 1);
  // The fake encoder's output is no video: the check of the output says so.
  EXPECT_EQ(CountContaining(lines, " ERROR: the output is incomplete."), 1);
}

}  // namespace

// An error box waits for a click that may not come before morning: the
// computer may sleep meanwhile, and the batch keeps it awake again after.
TEST_F(BatchFlow, TheSleepLockIsLetGoWhileAnErrorBoxWaits) {
  StartWithFiles({Media().Path("one.mkv"), Media().Path("two.mp4")});
  const QString log = app.Dir() + QStringLiteral("log.txt");
  QObject::connect(&app.Form().Runner(), &BatchRunner::EncoderStarted, &app.Form(), [&] {
    // log.txt can no longer be written: the next save of the log fails.
    QFile::remove(log);
    QDir().mkdir(log);
  });
  app.Form().ConvertBtnClick();
  ASSERT_TRUE(app.WaitForBatch());
  ASSERT_FALSE(app.Ui.Errors.isEmpty());
  EXPECT_EQ(app.Ui.AwakeWhenErrorShown, QList<bool>(app.Ui.Errors.size(), false));
  ASSERT_FALSE(app.Ui.Awake.isEmpty());
  EXPECT_FALSE(app.Ui.Awake.last()) << "the batch is over";
}
