#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/StatusWindow.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/Controls.h"

// Nothing of the user's is written over, and what the user stops ends.

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"long.mkv", PlainPictureRecipe("red", 200, 160, 90, 2)},
      {"clip.mkv", ClipRecipe(2, 160, 90)},
  };
  return folder;
}

// A stand-in encoder that writes its output at once, records its process id
// beside itself, then runs until it is ended.
FakeEncoderOptions SlowEncoder() {
  FakeEncoderOptions options;
  options.progress = false;
  // The script writes its process id only after the output, so a test that has seen the id can
  // count on the output file being there.
  options.outputFirst = true;
  // The script ends in an exec, so the recorded id stays that of the running process and ending it
  // leaves no child behind.
  options.endless = true;
  return options;
}

// Each case occupies one output name, runs a batch that would want it, then checks both the name
// the encoder was given and the state of what was there before.
TEST(OutputNames, ATakenSampleNameOrADanglingLinkIsNeverWrittenOver) {
  struct Case {
    const char* name;
    bool sample;
    QString taken;  // the output name that exists before the run
    bool link;
  };
  const Case cases[] = {{"the user's own sample file", true, "clip_sample.mkv", false},
                        {"a dangling link at the full name", false, "clip.mp4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir work;
    const QString source = work.path() + "/clip.mkv";
    ASSERT_TRUE(QFile::copy(Media().Path(c.sample ? "long.mkv" : "clip.mkv"), source));
    const QString taken = work.path() + "/" + c.taken;
    const QString target = work.path() + "/elsewhere.txt";
    if (c.link) {
      // The target is never created. QFile::exists follows links and reports false here, so a
      // check by existence alone would take the name for free and write through the link into
      // elsewhere.txt.
      ASSERT_TRUE(QFile::link(target, taken));
    } else {
      QFile mine(taken);
      ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
      mine.write("mine");
    }
    TestApp app;
    app.InstallFakeEncoder(0, 20);
    ASSERT_TRUE(app.Start());
    // The format has to fit the extension of the taken name: index 1 goes with clip.mp4, index 0
    // with clip_sample.mkv. With the other format the names would differ anyway and the comparison
    // below would prove nothing.
    Control<RadioGroup>(app.Form(), "FormatGroupBox")->SetItemIndex(c.link ? 1 : 0);
    Control<QCheckBox>(app.Form(), "AlwaysMakeASampleBox")->setChecked(c.sample);
    ASSERT_TRUE(app.Form().AddVideoFile(source));
    app.Form().ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());

    const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + "lib/");
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_NE(RunOption(runs.at(0), "-o"), taken);
    if (c.link) {
      // If anything had been written through the link, its target would now exist.
      EXPECT_FALSE(QFile::exists(target));
    } else {
      QFile mine(taken);
      ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
      EXPECT_EQ(mine.readAll(), "mine");
    }
  }
}

TEST(UserStop, StopEndsTheBatchAndSkipGoesOn) {
  struct Case {
    const char* name;
    bool skip;
    // Encoder runs started in the case. Each of them is ended by a button, so the same number also
    // counts the log's stop lines: 1 for stop, 2 for skip followed by stop.
    int runs;
  };
  for (const Case& c : {Case{"stop", false, 1}, Case{"skip", true, 2}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir work;
    const QString first = work.path() + "/first.mkv";
    ASSERT_TRUE(QFile::copy(Media().Path("clip.mkv"), first));
    TestApp app;
    app.InstallFakeEncoder(SlowEncoder());
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.Form().AddVideoFile(first));
    // The second file stays in the shared folder, so its output never shows up in the listings of
    // the work folder.
    ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("clip.mkv")));
    app.Form().ConvertAll();
    // The encoder runs, and its output is there beside the source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEncoderPids(app.Dir() + "lib/").size() == 1; }, 20000));
    // Two files: the source and the output just begun. Without this check, an output that was
    // never written would pass for one that was removed.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2);
    (c.skip ? app.Form().Status->findChild<QPushButton*>("skip") : app.Form().Status->findChild<QPushButton*>("stop"))->click();
    if (c.skip) {
      // Stop is pressed only once the second run has recorded itself; pressed earlier, it could
      // end the batch with one run and the count of 2 would fail.
      ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEncoderRuns(app.Dir() + "lib/").size() == 2; }, 20000));
      app.Form().Status->findChild<QPushButton*>("stop")->click();
    }
    ASSERT_TRUE(app.WaitForBatch(20000));

    EXPECT_EQ(FakeEncoderRuns(app.Dir() + "lib/").size(), c.runs);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{"first.mkv"});
    const QString log = app.ReadLogFile();
    EXPECT_EQ(log.count(" Stopped by the user.\r\n"), c.runs);
    EXPECT_FALSE(log.contains("crashed"));
    EXPECT_FALSE(log.contains("ERROR"));
    // Stopped files stay in the list, and the button is usable again for another try.
    EXPECT_EQ(app.Form().VideoCount(), 2);
    EXPECT_TRUE(app.Form().ConvertBtn->isEnabled());
  }
}

// The program itself, in a folder of its own with the stand-in encoder.
TEST(UserStop, TerminationSignalsLeaveNoEncoderAndNoPartialOutput) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    QTemporaryDir appDir, work;
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, appDir.path() + "/quillvane"));
    QFile::setPermissions(appDir.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    const QString lib = appDir.path() + "/lib/";
    WriteFakeEncoder(lib, SlowEncoder());
    const QString source = work.path() + "/clip.mkv";
    ASSERT_TRUE(QFile::copy(Media().Path("clip.mkv"), source));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // With its home inside the temporary folder, the program keeps away from the real user's files
    // there.
    env.insert("HOME", appDir.path());
    program.setProcessEnvironment(env);
    program.start(appDir.path() + "/quillvane", {source});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FakeEncoderPids(lib).isEmpty(); }, 30000));
    const auto encoder = static_cast<pid_t>(FakeEncoderPids(lib).constFirst());
    // An unreadable id converts to 0, and kill with 0 addresses the test's own process group,
    // which would make the check below meaningless.
    ASSERT_GT(encoder, 0);

    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(20000));
    // Signal 0 delivers nothing and only asks whether the process exists. An ended process still
    // counts until it is reaped, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(encoder, 0) != 0; }, 5000));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{"clip.mkv"});
  }
}

}  // namespace

namespace {

// What the encoder said last explains its failure: every line in the log,
// those that say what went wrong in the status window.
TEST(EncoderFailure, TheEncodersLastErrorLinesFollowTheErrorLine) {
  TestApp app;
  FakeEncoderOptions encoder;
  encoder.progress = false;
  encoder.sleepMs = 0;
  encoder.output = FakeEncoderOptions::Output::None;
  for (int i = 0; i < 30; ++i) encoder.errorLines << QStringLiteral("line %1").arg(i);
  encoder.errorLines << QStringLiteral("Output folder not writable");
  encoder.exitCode = 3;
  app.InstallFakeEncoder(encoder);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("clip.mkv")));
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  const QString log = app.ReadLogFile();
  const int error = log.indexOf(" ERROR: the encoder ended with exit code 3.\r\n");
  // A missing line gives -1, and any position found would then pass as coming after it, so this is
  // checked first.
  ASSERT_GE(error, 0);
  EXPECT_GT(log.indexOf(" Output folder not writable\r\n"), error);
  EXPECT_TRUE(log.contains(" line 29\r\n"));
  EXPECT_FALSE(log.contains(" line 10\r\n"));  // twenty lines at most
  const QString shown = app.Form().Status->StatusText();
  EXPECT_TRUE(shown.contains("Output folder not writable"));
  EXPECT_FALSE(shown.contains("line 29")) << "only lines that say what went wrong are shown";
}

}  // namespace
