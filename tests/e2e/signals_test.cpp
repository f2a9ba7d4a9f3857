#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

// Signals as a terminal and a session manager send them: the program ends,
// and leaves no unfinished output under a final name.

namespace {

qint64 ProcessGroupOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // "pid (name) state ppid pgrp ...": the name may hold blanks, not a ')'
  // followed by a blank.
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(") ") + 2).split(' ').value(2).toLongLong();
}

class Signals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, Dir() + "quillvane"));
    QFile::setPermissions(Dir() + "quillvane", QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(MakeClip(media.path() + "/f1.mp4", 2, 160, 90));
  }
  QString Dir() const { return app.path() + "/"; }

  // The program in a process group of its own, as a shell runs a command.
  void Start(QProcess& program, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", app.path());
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_STATE_HOME");
    program.setProcessEnvironment(env);
    program.setChildProcessModifier([] { ::setpgid(0, 0); });
    program.start(Dir() + "quillvane", arguments);
    ASSERT_TRUE(program.waitForStarted());
  }

  QTemporaryDir app, media;
};

// Ctrl+C reaches the whole group. The encoder is not in it: the program ends
// it and removes the output it was writing, every time. This stand-in, like
// HandBrakeCLI, closes its output and ends well when interrupted, which
// races the program's removal when it is in the group.
TEST_F(Signals, CtrlCToTheGroupNeverLeavesAPartialOutput) {
  QDir().mkpath(Dir() + "lib");
  QFile script(Dir() + "lib/HandBrakeCLI");
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\n"
               "out=; previous=\n"
               "for a in \"$@\"; do [ \"$previous\" = -o ] && out=$a; previous=$a; done\n"
               "printf partial > \"$out\"\n"
               "trap 'exit 0' INT\n"
               "echo $$ >> \"$(dirname \"$0\")/pids\"\n"
               "while :; do sleep 0.05; done\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString output = media.path() + "/f1.mkv";
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    QProcess program;
    Start(program, {"--headless", media.path() + "/f1.mp4"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEncoderPids(Dir() + "lib/").size() == round; }, 30000));
    ASSERT_TRUE(QFile::exists(output));
    EXPECT_NE(ProcessGroupOf(FakeEncoderPids(Dir() + "lib/").last()), program.processId()) << "the encoder is in the group";
    ::kill(-static_cast<pid_t>(program.processId()), SIGINT);
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_NE(::kill(static_cast<pid_t>(FakeEncoderPids(Dir() + "lib/").last()), 0), 0) << "the encoder still runs";
  }
}

// A termination request at any moment of the start, also while the question
// about a batch that never ended is open, ends the program and keeps the
// queue file for the next start.
TEST_F(Signals, TerminationDuringStartUpEndsTheProgramAndKeepsTheLeftQueue) {
  WriteFakeEncoder(Dir() + "lib/", 0, 100);
  const QByteArray queue = "{\"quillvane-queue\": 1, \"files\": [{\"file\": \"" + media.path().toUtf8() +
                           "/f1.mp4\", \"settings\": {}}]}";
  for (const int waitMs : {0, 300, 1500}) {
    SCOPED_TRACE(waitMs);
    QFile file(Dir() + "queue.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(queue);
    file.close();
    QProcess program;
    Start(program, {});
    QTest::qWait(waitMs);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
    EXPECT_TRUE(QFile::exists(Dir() + "queue.json"));
    EXPECT_TRUE(FakeEncoderRuns(Dir() + "lib/").isEmpty());
  }
}


// A headless run killed outright (kill -9) leaves the output it was taking
// or writing; the next run of the folder removes it and converts the file
// under its own name, not the leftover as a source of its own.
TEST_F(Signals, AKilledHeadlessRunsOutputGoesAtTheNextRun) {
  const struct {
    const char* name;
    FakeEncoderOptions::Output written;
  } cases[] = {
      {"the name taken, nothing written", FakeEncoderOptions::Output::None},
      {"a partial output", FakeEncoderOptions::Output::Text},
  };
  const QString output = media.path() + "/f1.mkv";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEncoderOptions killed;
    killed.output = c.written;
    killed.outputFirst = true;
    killed.endless = true;
    WriteFakeEncoder(Dir() + "lib/", killed);
    QProcess first;
    Start(first, {"--headless", media.path()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FakeEncoderPids(Dir() + "lib/").isEmpty(); }, 30000));
    first.kill();
    first.waitForFinished();
    for (const qint64 pid : FakeEncoderPids(Dir() + "lib/")) ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(QFile::exists(output));
    QFile::remove(Dir() + "lib/pids");
    QFile::remove(Dir() + "lib/args.txt");

    FakeEncoderOptions converting;
    converting.output = FakeEncoderOptions::Output::Copy;
    converting.sleepMs = 0;
    WriteFakeEncoder(Dir() + "lib/", converting);
    QProcess next;
    Start(next, {"--headless", media.path()});
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    const QList<QStringList> runs = FakeEncoderRuns(Dir() + "lib/");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(RunOption(runs.at(0), "-i"), media.path() + "/f1.mp4");
    EXPECT_EQ(RunOption(runs.at(0), "-o"), output);
    QFile::remove(output);
    QFile::remove(Dir() + "lib/pids");
    QFile::remove(Dir() + "lib/args.txt");
  }
}

// Each request to end a headless run ends it early (exit status 1) and
// takes away the output it was writing.
TEST_F(Signals, ARequestToEndAHeadlessRunLeavesNoPartialOutput) {
  FakeEncoderOptions writing;
  writing.output = FakeEncoderOptions::Output::Text;
  writing.outputFirst = true;
  writing.endless = true;
  WriteFakeEncoder(Dir() + "lib/", writing);
  const QString output = media.path() + "/f1.mkv";
  int round = 0;
  for (const int signal : {SIGTERM, SIGQUIT, SIGHUP}) {
    SCOPED_TRACE(signal);
    QProcess program;
    Start(program, {"--headless", media.path() + "/f1.mp4"});
    ++round;
    ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEncoderPids(Dir() + "lib/").size() == round; }, 30000));
    ASSERT_TRUE(QFile::exists(output));
    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(output));
    ::kill(static_cast<pid_t>(FakeEncoderPids(Dir() + "lib/").last()), SIGKILL);
  }
}

}  // namespace
