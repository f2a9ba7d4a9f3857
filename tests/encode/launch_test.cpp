/*
 * Drives the started program from its form down to the launch of a fake encoder, then compares the
 * logs, the status window and the messages with the arguments that encoder recorded. The fixture
 * sets up the program and panel, and each test acts through the form or its runner and waits for
 * the batch or the analysis to end. Since runner and windows work through the event loop, waits
 * have to keep it turning. Signal spies are attached before the action they watch, because a spy
 * records only what is emitted after it exists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "JobSetup.h"
#include "platform/Platform.h"
#include "app/StatusWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "app/panels/SettingsPanel.h"

namespace {

const QString kRule = QStringLiteral("------------------------------");

// SetUp installs the encoder, then starts the program, then sets the panel. Profile 0 and format 0
// are why the tests expect the preset "Normal" and names ending in .mkv.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InstallFakeEncoder(3, 200);
    ASSERT_TRUE(app.Start());
    SetPanel(form(), 0, 0);
  }
  MainWindow& form() { return app.Form(); }
  QString lib() const { return app.Dir() + QStringLiteral("lib/"); }

  // Puts a copy of the short clip in the list under this name.
  void AddClip(const QString& source) {
    // A failed ASSERT leaves only this helper: the calling test is marked failed but carries on
    // with its next statement.
    ASSERT_TRUE(CopyOfShortClip(source));
    ASSERT_TRUE(form().AddVideoFile(source));
  }
  // A sample of the clicked line, whose probe found a source of this length.
  void Sample(const QString& source, const QString& length) {
    // File and facts are put straight into the form, so no media has to exist at this path and the
    // length can be picked to the second.
    form().SelectedFile = source;
    form().SelectedFacts = OneAudioFacts(length);
    form().MakeSampleBtnClick();
    ASSERT_TRUE(app.WaitForBatch());
  }
  bool WaitForEncoder() {
    // qWaitFor handles events between its checks, which lets the runner make progress. It gives
    // false after 20 s, so callers assert the result.
    return QTest::qWaitFor([this] { return form().Runner().EncoderRunning(); }, 20000);
  }

  TestApp app;
};

}  // namespace

TEST_F(Launch, FakeEncoderGetsTheArgumentsAndItsEndIsReportedWithTheExitCode) {
  // Takes the place of the encoder from SetUp. Exit code 3 stays, and the larger second argument
  // suits a test that inspects the run while it is under way.
  app.InstallFakeEncoder(3, 1000);
  // A name with a double quote, blanks and a letter outside ASCII.
  const QString source = app.Dir() + QStringLiteral("say \"hi\"  -o x ü.mp4");
  const QString output = app.Dir() + QStringLiteral("say \"hi\"  -o x ü.mkv");
  AddClip(source);
  QSignalSpy failed(&form().Runner(), &BatchRunner::RunFailed);
  form().ConvertAll();
  ASSERT_TRUE(WaitForEncoder());

  // Logged and saved exactly as built, before the encoder runs.
  const QString commandLine =
      QStringLiteral("HandBrakeCLI -i \"") + source + QStringLiteral("\" --preset=\"Normal\" -o \"") + output +
      QStringLiteral("\" -f mkv -w 320 -b 700 -r 10 -a 1 -E faac -B 160 -6 dpl1 -R 48 -D 0 --gain 0 ");
  const QStringList lines = form().ActivityLogLines().Lines();
  // Guards the fixed positions read below: rule, start line, rule, command line and shell line are
  // the last five entries, and at() must not be given a negative index.
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines.at(lines.size() - 5), kRule);
  EXPECT_TRUE(lines.at(lines.size() - 4).endsWith(QStringLiteral(": START Converting...")));
  EXPECT_EQ(lines.at(lines.size() - 3), kRule);
  EXPECT_EQ(lines.at(lines.size() - 2).toStdString(), commandLine.toStdString());
  // Then the run as a shell takes it, to paste: checked against the run below.
  const QString shellLine = lines.last();
  EXPECT_TRUE(lines.contains(QStringLiteral(" Preset: Normal")));
  EXPECT_TRUE(lines.contains(QStringLiteral(" ------------- Program Section -------------")));
  // Read while the encoder is still at work, so both lines must reach the file before the run
  // ends. The file uses CRLF line ends.
  EXPECT_TRUE(app.ReadLogFile().endsWith(commandLine + QStringLiteral("\r\n") + shellLine + QStringLiteral("\r\n")));

  // The status window shows the progress the encoder reports.
  EXPECT_FALSE(form().ConvertBtn->isEnabled());
  EXPECT_TRUE(form().Status->isVisible());
  // Only the start of the text is compared, as the remaining time after "about" varies.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return form().Status->StatusText().startsWith(QStringLiteral("50 % - about ")); }, 5000));

  ASSERT_TRUE(app.WaitForBatch(10000));
  // The failed run's error stays in the status window.
  ASSERT_EQ(failed.size(), 1);
  // Both findings are reported, one per line, with the exit code ahead of the incomplete output.
  EXPECT_EQ(failed.first().at(0).toString(),
            QStringLiteral("ERROR: the encoder ended with exit code 3.\nERROR: the output is incomplete."));
  StatusWindow* window = form().Status.get();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->StatusText(), failed.first().at(0).toString());
  EXPECT_EQ(window->findChild<QPushButton*>("stop")->text(), QStringLiteral("Close"));

  const QList<QStringList> runs = FakeEncoderRuns(lib());
  ASSERT_EQ(runs.size(), 1);
  // The process receives a list, so the quotes and double blanks in the name need no escaping and
  // the preset carries no quotes. The preset import option is passed here though the logged
  // command line leaves it out. Width 320 and rate 10 match the clip; bitrates, mixdown and gain
  // match the panel.
  EXPECT_EQ(runs.first(), QStringList({
                              QStringLiteral("-i"), source,
                              QStringLiteral("--preset-import-file"), Platform::PresetFile(app.Dir()),
                              QStringLiteral("--preset=Normal"),
                              QStringLiteral("-o"), output,
                              QStringLiteral("-f"), QStringLiteral("mkv"),
                              QStringLiteral("-w"), QStringLiteral("320"),
                              QStringLiteral("-b"), QStringLiteral("700"),
                              QStringLiteral("-r"), QStringLiteral("10"),
                              QStringLiteral("-a"), QStringLiteral("1"),
                              QStringLiteral("-E"), QStringLiteral("faac"),
                              QStringLiteral("-B"), QStringLiteral("160"),
                              QStringLiteral("-6"), QStringLiteral("dpl1"),
                              QStringLiteral("-R"), QStringLiteral("48"),
                              QStringLiteral("-D"), QStringLiteral("0"),
                              QStringLiteral("--gain"), QStringLiteral("0"),
                          }));
  // Pasted into a shell, the logged line runs the same program with the same arguments.
  EXPECT_EQ(WordsAShellReads(shellLine), QStringList{lib() + QStringLiteral("HandBrakeCLI")} + runs.first());
  // The button keeps its object name "stop" after its text becomes "Close", and now it just hides
  // the window.
  window->findChild<QPushButton*>("stop")->click();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Launch, MissingEncoderIsReportedAndTheBatchStopsWithTheListKept) {
  const QString source = app.Dir() + QStringLiteral("clip.mp4");
  AddClip(source);
  AddClip(app.Dir() + QStringLiteral("other.mp4"));
  QFile::remove(lib() + QStringLiteral("HandBrakeCLI"));
  QSignalSpy ended(&form().Runner(), &BatchRunner::RunEnded);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(app.Dir()));  // no encoder on PATH either
  form().ConvertAll();
  // The result is stored, not asserted at once: a failing ASSERT would return before PATH is
  // restored, and the environment is shared by every later test in this process.
  const bool batchEnded = app.WaitForBatch();
  qputenv("PATH", path);
  ASSERT_TRUE(batchEnded);

  // Named with the places it was looked for, in the message and the log.
  ASSERT_EQ(app.Ui.Messages.size(), 1);
  const QString message = app.Ui.Messages.first();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot start the encoder "))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral(" It was looked for as ") + lib() +
                               QStringLiteral("HandBrakeCLI and on the PATH.")))
      << message.toStdString();
  const QString saved = app.ReadLogFile();
  EXPECT_TRUE(saved.contains(QStringLiteral("HandBrakeCLI -i \"") + source));
  EXPECT_TRUE(saved.endsWith(QStringLiteral(" ERROR: ") + message + QStringLiteral("\r\n")));
  // The second file is not tried; both stay listed and can be converted later.
  EXPECT_EQ(saved.count(QStringLiteral(": START Converting...")), 1);
  EXPECT_EQ(form().VideoCount(), 2);
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  // No process started, so no end of a run is signalled even though the batch is over.
  EXPECT_TRUE(ended.isEmpty());
}

TEST_F(Launch, SampleOfAMovieUnder182SecondsIsRefused) {
  // Disabled first, so that finding it enabled afterwards shows the refusal itself turns it back
  // on.
  form().ConvertBtn->setEnabled(false);
  // 00:03:01 is 181 s, one second below the limit.
  Sample(app.Dir() + QStringLiteral("short.avi"), QStringLiteral("00:03:01"));

  EXPECT_EQ(app.Ui.Messages,
            QStringList{QStringLiteral(
                "The minimum time of movie to make a sample is 182 seconds! Please choose another one.")});
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_TRUE(form().SelectedFile.isEmpty());
  // The refusal is written to the log file only; the activity log on the form stays empty.
  EXPECT_TRUE(form().ActivityLogLines().Lines().isEmpty());
  const QString saved = app.ReadLogFile();
  EXPECT_TRUE(saved.contains(QStringLiteral(": Make a Sample Process.\r\n")));
  EXPECT_TRUE(saved.endsWith(QStringLiteral(" ERROR: the source is too short to make a sample.\r\n")));
  EXPECT_FALSE(saved.contains(QStringLiteral("HandBrakeCLI -i")));
  EXPECT_FALSE(form().Runner().EncoderRunning());
  EXPECT_TRUE(FakeEncoderRuns(lib()).isEmpty());
}

TEST_F(Launch, SampleOf182SecondsStartsAtSecond61) {
  Sample(app.Dir() + QStringLiteral("long.avi"), QStringLiteral("00:03:02"));
  const QList<QStringList> runs = FakeEncoderRuns(lib());
  ASSERT_EQ(runs.size(), 1);
  const QStringList& args = runs.first();
  // The sample is the middle minute: (182 - 60) / 2 = 61. The stop value is a length counted from
  // the start point, so the sample covers seconds 61 to 121.
  EXPECT_EQ(args.mid(args.indexOf(QStringLiteral("--start-at")), 4),
            QStringList({QStringLiteral("--start-at"), QStringLiteral("duration:61"), QStringLiteral("--stop-at"),
                         QStringLiteral("duration:60")}));
  EXPECT_EQ(RunOption(args, QStringLiteral("-o")), app.Dir() + QStringLiteral("long_sample.mkv"));
}

TEST_F(Launch, LogThatCannotBeSavedLaunchesNothing) {
  AddClip(app.Dir() + QStringLiteral("clip.mp4"));
  // A directory of that name makes opening the log for writing fail.
  QDir().mkpath(app.Dir() + QStringLiteral("log.txt"));  // a folder where the file should go
  form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(app.Ui.Errors.size(), 1);
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_FALSE(form().Runner().EncoderRunning());
  EXPECT_TRUE(FakeEncoderRuns(lib()).isEmpty());
}

TEST_F(Launch, NameTakenBesideTheSourceGetsARandomSuffix) {
  QFile taken(app.Dir() + QStringLiteral("clip.mkv"));
  // An empty file is enough, since the name counts as taken by existing.
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  const QString source = app.Dir() + QStringLiteral("clip.mp4");
  ASSERT_TRUE(CopyOfShortClip(source));
  std::optional<JobPlan> analysed;
  // The plan is copied out because the signal hands over a reference, while the checks run after
  // the wait.
  QObject::connect(&form().Runner(), &BatchRunner::AnalysisReady, &form(),
                   [&](const JobPlan& ready, const MediaFacts&, bool, bool) { analysed = ready; });
  // Analysis alone plans the job, so the name can be checked without a list entry or an encoder
  // run.
  form().Runner().Analyse(VideoItem{source, form().SettingsView->Read()}, form().CurrentPlanContext());
  ASSERT_TRUE(QTest::qWaitFor([&] { return analysed.has_value(); }, 30000));
  const JobPlan& plan = *analysed;
  EXPECT_EQ(plan.SourceBase, app.Dir());
  const QString base = plan.Options.OutputBase;
  // The pattern ends right after six characters because the output base carries no extension.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/clip_[a-z0-9]{6}$")).match(base).hasMatch()) << base.toStdString();
  EXPECT_TRUE(form().ActivityLogLines().Lines().contains(QStringLiteral(" Saved filename with path: %") + base +
                                                         QLatin1Char('%')));
}

TEST_F(Launch, StopEndsTheRunWithoutAnError) {
  // Exit code 0 and a much larger second argument keep the run going until the click.
  app.InstallFakeEncoder(0, 20000);
  AddClip(app.Dir() + QStringLiteral("clip.mp4"));
  QSignalSpy failed(&form().Runner(), &BatchRunner::RunFailed);
  form().ConvertAll();
  ASSERT_TRUE(WaitForEncoder());
  ASSERT_TRUE(form().Status->isVisible());
  form().Status->findChild<QPushButton*>("stop")->click();
  ASSERT_TRUE(app.WaitForBatch(10000));

  EXPECT_TRUE(failed.isEmpty());
  EXPECT_TRUE(app.ReadLogFile().contains(QStringLiteral(" Stopped by the user.\r\n")));
  EXPECT_FALSE(form().Runner().EncoderRunning());
  // Unlike after a failed run, where the window stays open with its error, a stop hides it.
  EXPECT_FALSE(form().Status->isVisible());
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
}
