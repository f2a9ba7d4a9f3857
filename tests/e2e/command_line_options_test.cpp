/*
 * Runs a copy of the real program in a temporary folder, with a fake encoder beside it, and checks
 * the exit code and printed text of one table of command lines twice: with no display, then while
 * another process holds the window open. The second test then hands a file to that window and uses
 * its log and the encoder's recorded runs to show what arrived. Both processes get the same HOME,
 * so they meet at the same socket.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/SingleInstance.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

// The real program's command line: the help and a usage error need no
// display and are the same whether a window is open or not; only file
// names reach the window.

namespace {

struct Ended {
  int exitCode = -1;
  bool crashed = true;
  QString out, errors;
};

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(App() + "lib"));
    ASSERT_TRUE(QDir().mkpath(Videos()));
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, App() + "quillvane"));
    QFile::setPermissions(App() + "quillvane", QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, App() + "lib/quillvane-presets.json"));
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.progress = false;
    encoder.sleepMs = 0;
    WriteFakeEncoder(App() + "lib/", encoder);
  }
  void TearDown() override {
    // The window is still open after a passed test as well as after a failed ASSERT. It is killed
    // and waited for here, before root removes the folder it runs in.
    if (window.state() != QProcess::NotRunning) {
      window.kill();
      window.waitForFinished();
    }
  }
  QString App() const { return root.path() + "/app/"; }
  QString Videos() const { return root.path() + "/videos/"; }

  // HOME is the program's folder; display says whether the window has one.
  QProcessEnvironment Environment(bool display) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", App());
    // Without these two variables the socket lies in .cache below HOME, the path WindowListens
    // builds; a value inherited from the caller could put it elsewhere.
    env.remove("XDG_RUNTIME_DIR");
    env.remove("XDG_CACHE_HOME");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (display)
      env.insert("QT_QPA_PLATFORM", "offscreen");
    else
      env.remove("QT_QPA_PLATFORM");
    return env;
  }
  Ended Run(const QStringList& arguments, bool display) {
    QProcess program;
    program.setProcessEnvironment(Environment(display));
    // Relative names resolve against this folder, so "-dash.mkv" reaches the encoder as Videos() +
    // "-dash.mkv".
    program.setWorkingDirectory(Videos());
    program.start(App() + "quillvane", arguments);
    EXPECT_TRUE(program.waitForFinished(120000)) << arguments.join(' ').toStdString();
    return {program.exitCode(), program.exitStatus() == QProcess::CrashExit,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
  }
  bool WindowListens() const {
    const QString socket = SingleInstance::ServerName(
        App() + ".cache/quillvane-" + QSysInfo::machineHostName() + "/", App());
    QLocalSocket connection;
    connection.connectToServer(socket);
    if (!connection.waitForConnected(1000)) return false;
    // The window listens a moment before it lets go of the start-up lock.
    QLockFile lock(socket + ".lock");
    // One try without waiting: a lock still held by the starting window counts as not ready, and
    // the caller's qWaitFor asks again.
    if (!lock.tryLock(0)) return false;
    lock.unlock();
    return true;
  }
  QString Log() const {
    QFile file(App() + "log.txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir root;
  QProcess window;
};

struct Case {
  QStringList arguments;
  int exitCode;
  const char* said;  // on standard output for the help, else on standard error
};

// The rows with clip.mkv check that a usage error holds back a good file name too: the second test
// creates that file, yet expects no encoder run for it.
const Case kCases[] = {
    {{"-h"}, 0, "Usage: quillvane"},
    {{"--help"}, 0, "Usage: quillvane"},
    {{"--bogus"}, 2, "quillvane: unknown option --bogus"},
    {{"clip.mkv", "-x"}, 2, "quillvane: unknown option -x"},
    {{"--profile", "normal", "clip.mkv"}, 2, "go with --headless"},
    {{"--output-folder", "/tmp", "clip.mkv"}, 2, "go with --headless"},
};

void ExpectEnded(const Ended& ended, const Case& c) {
  EXPECT_FALSE(ended.crashed) << ended.errors.toStdString();
  EXPECT_EQ(ended.exitCode, c.exitCode) << ended.errors.toStdString();
  EXPECT_TRUE((c.exitCode == 0 ? ended.out : ended.errors).contains(QLatin1String(c.said)))
      << ended.out.toStdString() << ended.errors.toStdString();
  if (c.exitCode == 2) {
    EXPECT_TRUE(ended.errors.contains("Usage: quillvane"));
  }
}

TEST_F(CommandLine, HelpAndUsageErrorsNeedNoDisplay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    ExpectEnded(Run(c.arguments, false), c);
  }
  EXPECT_FALSE(QFile::exists(App() + "log.txt")) << "nothing started";
}

TEST_F(CommandLine, WithTheWindowOpenOnlyFileNamesReachIt) {
  ASSERT_TRUE(MakeClip(Videos() + "clip.mkv", 2, 160, 90));
  ASSERT_TRUE(QFile::copy(Videos() + "clip.mkv", Videos() + "-dash.mkv"));
  window.setProcessEnvironment(Environment(true));
  window.setWorkingDirectory(Videos());
  window.start(App() + "quillvane", QStringList());
  ASSERT_TRUE(window.waitForStarted());
  // waitForStarted proves just that the process exists. A run begun before the window listens
  // would find nobody to hand its names to.
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowListens(); }, 60000));

  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    ExpectEnded(Run(c.arguments, true), c);
  }
  // After "--" a name may start with "-": that file is handed over and
  // converted, and nothing before it reached the window.
  const Ended handed = Run({"--", "-dash.mkv"}, true);
  EXPECT_EQ(handed.exitCode, 0) << handed.errors.toStdString();
  // The conversion happens in the window's process, so the end of the handing run does not show
  // that it is done; the log line does. Reading the encoder's runs earlier could miss one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains(": CONVERT FINISHED."); }, 60000)) << Log().toStdString();
  QStringList inputs;
  for (const QStringList& run : FakeEncoderRuns(App() + "lib/")) inputs << RunOption(run, "-i");
  EXPECT_EQ(inputs, QStringList{Videos() + "-dash.mkv"});
  // An option taken for a file name would resolve against the working folder, so the log is
  // searched for paths such as Videos() + "-h".
  for (const char* option : {"-h", "--help", "--bogus", "-x", "--profile", "--output-folder"}) {
    EXPECT_FALSE(Log().contains(Videos() + option)) << option << '\n' << Log().toStdString();
  }
  EXPECT_EQ(window.state(), QProcess::Running);
}

}  // namespace
