#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "app/SingleInstance.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

// The real program, in a folder of its own with a stand-in encoder: one
// window per settings folder, which later starts hand their files to.

namespace {

class Folders {
 public:
  bool Make() {
    if (!root_.isValid() || !QDir().mkpath(App()) || !QDir().mkpath(Work())) return false;
    if (!QFile::copy(QStringLiteral(QV_PROGRAM), Program())) return false;
    QFile::setPermissions(Program(), QFile::ReadOwner | QFile::ExeOwner);
    WriteFakeEncoder(App() + QStringLiteral("lib/"), 0, 20);
    return MakeClip(Work() + QStringLiteral("clip.mkv"), 2, 160, 90) &&
           QFile::copy(Work() + QStringLiteral("clip.mkv"), Work() + QStringLiteral("other.mkv"));
  }
  QString App() const { return root_.path() + QStringLiteral("/app dir/"); }
  QString Work() const { return root_.path() + QStringLiteral("/videos/"); }
  QString Program() const { return App() + QStringLiteral("quillvane"); }

  // Started in the videos folder, so relative names are relative to it.
  // shellArgs go through the shell, which can give a name any bytes.
  std::unique_ptr<QProcess> Start(const QString& shellArgs) const {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), App());
    program->setProcessEnvironment(env);
    program->setWorkingDirectory(Work());
    program->setProcessChannelMode(QProcess::SeparateChannels);
    program->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + shellArgs, Program()});
    return program;
  }

  // True once a window of this folder takes connections.
  bool WindowListens() const {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName(App()));
    return socket.waitForConnected(1000);
  }
  QList<QStringList> Runs() const { return FakeEncoderRuns(App() + QStringLiteral("lib/")); }
  QString Log() const {
    QFile file(App() + QStringLiteral("log.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 private:
  QTemporaryDir root_;
};

bool EndsWith(QProcess& program, int exitCode) {
  return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit &&
         program.exitCode() == exitCode;
}

TEST(SecondStart, HandsItsFilesToTheRunningWindow) {
  Folders folders;
  ASSERT_TRUE(folders.Make());
  const QByteArray badName = "bad\xFFname.mkv";
  // Qt can neither make nor remove such a name: the system calls get the bytes.
  const QByteArray badPath = QFile::encodeName(folders.Work()) + badName;
  const int fd = ::open(badPath.constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct Unlink {
    QByteArray path;
    ~Unlink() { ::unlink(path.constData()); }
  } removeBad{badPath};

  const auto window = folders.Start(QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.WindowListens(); }, 30000));

  // "Open with" again: the files go to the window, which converts them, and
  // a name that is not UTF-8 is refused there.
  const auto second = folders.Start(QStringLiteral("clip.mkv \"$(printf 'bad\\377name.mkv')\""));
  EXPECT_TRUE(EndsWith(*second, 0)) << second->readAllStandardError().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Log().contains(QStringLiteral(": CONVERT FINISHED.")); }, 30000));
  ASSERT_EQ(folders.Runs().size(), 1);
  EXPECT_EQ(RunOption(folders.Runs().at(0), QStringLiteral("-i")), folders.Work() + QStringLiteral("clip.mkv"));
  EXPECT_TRUE(folders.Log().contains(QStringLiteral("ERROR - the name is not UTF-8 text, the file is left out: ") +
                                     folders.Work() + QString::fromLocal8Bit(badName)))
      << folders.Log().toStdString();

  // A start without files only brings the window forward.
  const auto plain = folders.Start(QString());
  EXPECT_TRUE(EndsWith(*plain, 0));

  // A headless run converts by itself and leaves the window as it was.
  const auto headless = folders.Start(QStringLiteral("--headless other.mkv"));
  ASSERT_TRUE(headless->waitForFinished(30000));
  EXPECT_TRUE(headless->readAllStandardError().contains("of 1 files converted"));
  ASSERT_EQ(folders.Runs().size(), 2);
  EXPECT_EQ(RunOption(folders.Runs().at(1), QStringLiteral("-i")), folders.Work() + QStringLiteral("other.mkv"));
  EXPECT_TRUE(folders.WindowListens());
  EXPECT_EQ(window->state(), QProcess::Running);

  // A window killed outright leaves its socket behind; the next start is
  // the window then.
  window->kill();
  ASSERT_TRUE(window->waitForFinished(30000));
  const auto next = folders.Start(QStringLiteral("other.mkv"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Runs().size() == 3; }, 30000));
  EXPECT_TRUE(folders.WindowListens());
  ::kill(static_cast<pid_t>(next->processId()), SIGTERM);
  EXPECT_TRUE(next->waitForFinished(30000));
}

}  // namespace
