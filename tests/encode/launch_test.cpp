#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "JobSetup.h"
#include "app/Platform.h"
#include "encode/EncoderProcess.h"
#include "app/StatusWindow.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"

namespace {

const QString kRule = QStringLiteral("------------------------------");

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InstallFakeEncoder(3, 200);
    ASSERT_TRUE(app.Start());
    SetPanel(form(), 0, 0);
  }
  TForm1& form() { return app.Form(); }
  QString lib() const { return app.Dir() + QStringLiteral("lib/"); }
  // Builds and launches the job as the probe would end it.
  void Convert() {
    form().BuildOutputAndFilterArgs();
    form().StartConversion();
  }

  TestApp app;
};

}  // namespace

TEST_F(Launch, FakeEncoderGetsTheArgumentsAndItsEndIsReportedWithTheExitCode) {
  app.InstallFakeEncoder(3, 1000);
  // A name with a double quote, blanks and a letter outside ASCII.
  const QString source = app.Dir() + QStringLiteral("say \"hi\"  -o x ü.avi");
  const QString output = app.Dir() + QStringLiteral("say \"hi\"  -o x ü.mkv");
  SetProbedSource(form(), source);
  QSignalSpy ended(form().Encoder(), &EncoderProcess::Terminated);
  Convert();

  // Logged and saved exactly as built, before the encoder runs.
  const QString commandLine = QStringLiteral("HandBrakeCLI -i \"") + source +
                              QStringLiteral("\" --preset=\"Normal\" -o \"") + output +
                              QStringLiteral("\" -f mkv -w 320 -b 700 -a 1 -E faac -B 160 -6 dpl1 -R 48 -D 0 --gain 0 ");
  EXPECT_EQ(form().Job.CommandLine.toStdString(), commandLine.toStdString());
  const QStringList lines = form().ActivityLogLines().Lines();
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines.at(lines.size() - 4), kRule);
  EXPECT_TRUE(lines.at(lines.size() - 3).endsWith(QStringLiteral(": START Converting...")));
  EXPECT_EQ(lines.at(lines.size() - 2), kRule);
  EXPECT_EQ(lines.last(), commandLine);
  EXPECT_TRUE(lines.contains(QStringLiteral(" Preset: Normal")));
  EXPECT_TRUE(lines.contains(QStringLiteral(" ------------- Program Section -------------")));
  EXPECT_TRUE(app.ReadLogFile().endsWith(commandLine + QStringLiteral("\r\n")));

  // The status window shows the progress the encoder prints.
  EXPECT_FALSE(form().ConvertBtn->isEnabled());
  EXPECT_TRUE(form().Encoder()->Window()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return form().Encoder()->Window()->StatusLbl->text().startsWith(QStringLiteral("Task 1 of 1: 50.00 %")); },
      5000));

  ASSERT_TRUE(ended.wait(10000));
  EXPECT_EQ(ended.first().at(0).toInt(), 3);
  EXPECT_FALSE(ended.first().at(1).toBool());
  // The failed run's error stays in the status window.
  EXPECT_TRUE(form().Encoder()->Window()->isVisible());
  EXPECT_TRUE(form().Encoder()->Window()->StatusLbl->text().contains(QStringLiteral("3")));

  const QList<QStringList> runs = FakeEncoderRuns(lib());
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(runs.first(), QStringList({
                              QStringLiteral("-i"), source,
                              QStringLiteral("--preset-import-file"), Platform::PresetFile(app.Dir()),
                              QStringLiteral("--preset=Normal"),
                              QStringLiteral("-o"), output,
                              QStringLiteral("-f"), QStringLiteral("mkv"),
                              QStringLiteral("-w"), QStringLiteral("320"),
                              QStringLiteral("-b"), QStringLiteral("700"),
                              QStringLiteral("-a"), QStringLiteral("1"),
                              QStringLiteral("-E"), QStringLiteral("faac"),
                              QStringLiteral("-B"), QStringLiteral("160"),
                              QStringLiteral("-6"), QStringLiteral("dpl1"),
                              QStringLiteral("-R"), QStringLiteral("48"),
                              QStringLiteral("-D"), QStringLiteral("0"),
                              QStringLiteral("--gain"), QStringLiteral("0"),
                          }));
}

TEST_F(Launch, MissingEncoderIsReportedAndTheConvertButtonWorksAgain) {
  QFile::remove(lib() + QStringLiteral("HandBrakeCLI"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(app.Dir()));  // no encoder on PATH either
  SetProbedSource(form(), app.Dir() + QStringLiteral("clip.avi"));
  QSignalSpy ended(form().Encoder(), &EncoderProcess::Terminated);
  Convert();
  qputenv("PATH", path);

  EXPECT_EQ(app.Ui.Messages, QStringList{QStringLiteral("Program error, convert aborted!")});
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_TRUE(app.ReadLogFile().contains(form().Job.CommandLine + QStringLiteral("\r\n")));
  EXPECT_FALSE(ended.wait(300));
}

TEST_F(Launch, SampleOfAMovieUnder182SecondsIsRefused) {
  SetProbedSource(form(), app.Dir() + QStringLiteral("short.avi"), QStringLiteral("00:03:01"));
  form().Job.SampleMode = 1;
  form().ConvertBtn->setEnabled(false);
  Convert();

  EXPECT_EQ(app.Ui.Messages,
            QStringList{QStringLiteral(
                "The minimum time of movie to make a sample is 120 seconds! Please choose another one.")});
  EXPECT_EQ(form().Job.JobCancelled, 1);
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_TRUE(form().Job.CurrentFile.isEmpty());
  EXPECT_TRUE(form().ActivityLogLines().Lines().isEmpty());
  const QString saved = app.ReadLogFile();
  EXPECT_TRUE(saved.contains(QStringLiteral(": Make a Sample Process.\r\n")));
  EXPECT_TRUE(saved.endsWith(QStringLiteral(" ERROR: the source is too short to make a sample.\r\n")));
  EXPECT_FALSE(saved.contains(QStringLiteral("HandBrakeCLI -i")));
  EXPECT_FALSE(form().Encoder()->IsRunning());
  EXPECT_TRUE(FakeEncoderRuns(lib()).isEmpty());
}

TEST_F(Launch, SampleOf182SecondsStartsAtSecond61) {
  SetProbedSource(form(), app.Dir() + QStringLiteral("long.avi"), QStringLiteral("00:03:02"));
  form().Job.SampleMode = 1;
  QSignalSpy ended(form().Encoder(), &EncoderProcess::Terminated);
  Convert();
  ASSERT_TRUE(ended.wait(10000));
  const QList<QStringList> runs = FakeEncoderRuns(lib());
  ASSERT_EQ(runs.size(), 1);
  const QStringList& args = runs.first();
  EXPECT_EQ(args.mid(args.indexOf(QStringLiteral("--start-at")), 4),
            QStringList({QStringLiteral("--start-at"), QStringLiteral("duration:61"), QStringLiteral("--stop-at"),
                         QStringLiteral("duration:60")}));
  EXPECT_EQ(args.at(args.indexOf(QStringLiteral("-o")) + 1), app.Dir() + QStringLiteral("long_sample.mkv"));
}

TEST_F(Launch, LogThatCannotBeSavedLaunchesNothing) {
  QDir().mkpath(app.Dir() + QStringLiteral("log.txt"));  // a folder where the file should go
  SetProbedSource(form(), app.Dir() + QStringLiteral("clip.avi"));
  Convert();
  EXPECT_EQ(app.Ui.Errors.size(), 1);
  EXPECT_TRUE(form().ConvertBtn->isEnabled());
  EXPECT_FALSE(form().Encoder()->IsRunning());
  EXPECT_TRUE(FakeEncoderRuns(lib()).isEmpty());
}

TEST_F(Launch, NameTakenBesideTheSourceGetsARandomSuffix) {
  QFile taken(app.Dir() + QStringLiteral("clip.mkv"));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  SetProbedSource(form(), app.Dir() + QStringLiteral("clip.avi"));
  form().BuildOutputAndFilterArgs();
  EXPECT_EQ(form().Job.SourceBase, app.Dir());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/clip_[a-z0-9]{6}$")).match(form().Job.OutputBase).hasMatch())
      << form().Job.OutputBase.toStdString();
  EXPECT_TRUE(form().ActivityLogLines().Lines().contains(QStringLiteral(" Saved filename with path: %") +
                                                          form().Job.OutputBase + QLatin1Char('%')));
}

TEST_F(Launch, StopEndsTheEncoderThroughTheNormalEnd) {
  app.InstallFakeEncoder(0, 20000);
  SetProbedSource(form(), app.Dir() + QStringLiteral("clip.avi"));
  QSignalSpy ended(form().Encoder(), &EncoderProcess::Terminated);
  Convert();
  ASSERT_TRUE(form().Encoder()->IsRunning());
  StatusWindow* window = form().Encoder()->Window();
  window->StopBtn->click();
  ASSERT_TRUE(ended.wait(10000));
  EXPECT_TRUE(ended.first().at(1).toBool());  // ended by a signal
  EXPECT_FALSE(form().Encoder()->IsRunning());
  EXPECT_TRUE(form().ConvertBtn->isEnabled());

  // The stopped run's error is shown until the user closes the window.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->StopBtn->text(), QStringLiteral("Close"));
  window->StopBtn->click();
  EXPECT_FALSE(window->isVisible());
}
