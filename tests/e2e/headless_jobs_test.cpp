#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/common/TestMedia.h"

// Several files at once without the window, with the real HandBrakeCLI, as
// seen from outside: the encoder processes the program runs, and what a
// terminal's Ctrl+Z and fg do to them.

namespace {

struct ProcessInfo {
  QChar State;
  qint64 Parent = 0;
  QString Name;
};

ProcessInfo Info(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = stat.readAll();
  const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
  const QList<QByteArray> fields = text.mid(close + 2).split(' ');
  return {QChar::fromLatin1(fields.value(0).isEmpty() ? 0 : fields.value(0).at(0)), fields.value(1).toLongLong(),
          QString::fromUtf8(text.mid(open + 1, close - open - 1))};
}

// The encoders the program runs now, each with the source after its "-i".
QHash<qint64, QString> Encoders(qint64 program) {
  QHash<qint64, QString> encoders;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    const qint64 pid = entry.toLongLong();
    if (pid <= 0) continue;
    const ProcessInfo info = Info(pid);
    if (info.Parent != program || info.Name != QStringLiteral("HandBrakeCLI") || info.State == 'Z') continue;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    const qsizetype input = arguments.indexOf("-i");
    if (input >= 0) encoders.insert(pid, QString::fromUtf8(arguments.value(input + 1)));
  }
  return encoders;
}

class HeadlessJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
    QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    QDir().mkpath(app.path() + "/lib");
    ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, app.path() + "/lib/quillvane-presets.json"));
  }
  // The program in a process group of its own, as a shell runs a command,
  // under this test in the same session.
  void Start(QProcess& program, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.insert("HOME", app.path());
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_STATE_HOME");
    program.setProcessEnvironment(env);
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
    const QHash<qint64, QString> now = Encoders(program.processId());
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return Encoders(pid).size() == 2; }, 120000));
  const QList<qint64> encoders = Encoders(pid).keys();

  // Ctrl+Z at a terminal: SIGTSTP to the program's group, which the
  // encoders' own groups are not.
  ASSERT_EQ(::kill(-static_cast<pid_t>(pid), SIGTSTP), 0);
  const auto stopped = [&] {
    if (Info(pid).State != 'T') return false;
    for (qint64 encoder : encoders)
      if (Info(encoder).State != 'T') return false;
    return true;
  };
  ASSERT_TRUE(QTest::qWaitFor(stopped, 30000)) << "program " << Info(pid).State.toLatin1();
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
