#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/common/ChildProcesses.h"
#include "tests/common/ProgramCopy.h"
#include "tests/common/TestMedia.h"

// Several files at once without the window, with the real HandBrakeCLI, as
// seen from outside: the encoder processes the program runs, and what a
// terminal's Ctrl+Z and fg do to them.

namespace {

class HeadlessJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyProgramTo(app.path() + "/"));
  }
  // The program in a process group of its own, as a shell runs a command,
  // under this test in the same session.
  void Start(QProcess& program, const QStringList& arguments) {
    program.setProcessEnvironment(ProgramEnvironment(app.path()));
    program.setChildProcessModifier([] { ::setpgid(0, 0); });
    program.start(app.path() + "/quillvane", arguments);
    ASSERT_TRUE(program.waitForStarted());
  }
  QStringList Results() const {
    QFile file(app.path() + "/results.txt");
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
  }
  QTemporaryDir app, media;
};

TEST_F(HeadlessJobs, TwoEncodersRunAtOnceAndEveryFileConvertsOnce) {
  QStringList sources, expected;
  for (const char* name : {"one.mp4", "two.mp4", "three.mp4", "four.mp4"}) {
    sources << media.path() + "/" + name;
    ASSERT_TRUE(MakeClip(sources.last(), 4, 320, 180));
    expected << "converted\t" + sources.last();
  }
  expected.sort();
  QProcess program;
  Start(program, QStringList{"--headless", "--jobs", "2", "--results", app.path() + "/results.txt"} + sources);
  // Every encoder seen, and the most seen at once.
  QHash<qint64, QString> seen;
  int most = 0;
  while (program.state() != QProcess::NotRunning) {
    const QHash<qint64, QString> now = EncoderChildren(program.processId());
    most = std::max(most, static_cast<int>(now.size()));
    seen.insert(now);
    program.waitForFinished(10);
  }
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(most, 2);
  QStringList encoded = seen.values();
  encoded.sort();
  QStringList all = sources;
  all.sort();
  EXPECT_EQ(encoded, all);  // one encoder a file
  EXPECT_EQ(Results(), expected);
  for (const QString& source : sources)
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(source).path() + "/" + QFileInfo(source).completeBaseName() + ".mkv"))
        << source.toStdString();
}

TEST_F(HeadlessJobs, CtrlZPausesEveryEncoderAndFgLetsThemConvertWhole) {
  QStringList sources;
  for (const char* name : {"one.mp4", "two.mp4"}) {
    sources << media.path() + "/" + name;
    ASSERT_TRUE(MakeClip(sources.last(), 20, 640, 360));
  }
  QProcess program;
  Start(program, QStringList{"--headless", "--jobs", "2", "--results", app.path() + "/results.txt"} + sources);
  const qint64 pid = program.processId();
  ASSERT_TRUE(QTest::qWaitFor([&] { return EncoderChildren(pid).size() == 2; }, 120000));
  const QList<qint64> encoders = EncoderChildren(pid).keys();

  // Ctrl+Z at a terminal: SIGTSTP to the program's group, which the
  // encoders' own groups are not.
  ASSERT_EQ(::kill(-static_cast<pid_t>(pid), SIGTSTP), 0);
  const auto stopped = [&] {
    if (ProcessState(pid) != 'T') return false;
    for (qint64 encoder : encoders)
      if (ProcessState(encoder) != 'T') return false;
    return true;
  };
  ASSERT_TRUE(QTest::qWaitFor(stopped, 30000)) << "program " << ProcessState(pid).toLatin1();
  QTest::qWait(1000);
  EXPECT_TRUE(stopped());
  EXPECT_TRUE(Results().isEmpty());

  // fg: SIGCONT to the group; the program lets its encoders go on.
  ASSERT_EQ(::kill(-static_cast<pid_t>(pid), SIGCONT), 0);
  ASSERT_TRUE(program.waitForFinished(300000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(Results(), (QStringList{"converted\t" + sources.at(0), "converted\t" + sources.at(1)}));
}

}  // namespace
