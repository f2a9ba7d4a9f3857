/*
 * Sets up a temporary folder tree in which a test can run the real program, starts it there, and
 * reads back what it left behind. Make has to succeed before Start, since it puts the program, the
 * encoder and the videos in place. The paths all derive from one temporary folder that is deleted
 * with the object, so the object must outlive the programs it started.
 */
#include "tests/instance/ProgramFolders.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>

#include "app/SingleInstance.h"
#include "queue/QueueFile.h"
#include "tests/common/QueuedFiles.h"
#include "tests/common/TestMedia.h"

bool ProgramFolders::Make(const FakeEncoderOptions& encoder, int copies) {
  if (!root_.isValid() || !QDir().mkpath(App()) || !QDir().mkpath(Work())) return false;
  // ::mkdir sets the mode as it creates the folder, which mkpath is not asked to do here. It fails
  // on an existing folder, so Make can succeed only once per object.
  if (::mkdir(QFile::encodeName(Runtime()).constData(), 0700) != 0) return false;
  // The socket's folder, as the window makes it.
  const QString socketFolder = QFileInfo(Socket()).path();
  if (!QDir().mkpath(QFileInfo(socketFolder).path()) || ::mkdir(QFile::encodeName(socketFolder).constData(), 0700) != 0)
    return false;
  if (!QFile::copy(QStringLiteral(QV_PROGRAM), Program())) return false;
  QFile::setPermissions(Program(), QFile::ReadOwner | QFile::ExeOwner);
  WriteFakeEncoder(App() + QStringLiteral("lib/"), encoder);
  const QString clip = Work() + QStringLiteral("clip.mkv");
  if (!MakeClip(clip, 2, 160, 90) || !QFile::copy(clip, Work() + QStringLiteral("other.mkv"))) return false;
  for (int i = 0; i < copies; ++i)
    if (!QFile::copy(clip, Work() + QStringLiteral("clip%1.mkv").arg(i))) return false;
  return true;
}

QString ProgramFolders::Socket() const {
  // The private folder in the cache folder of HOME, which Start sets.
  return SingleInstance::ServerName(App() + QStringLiteral(".cache/quillvane-") + QSysInfo::machineHostName() +
                                        QLatin1Char('/'),
                                    App());
}

std::unique_ptr<QProcess> ProgramFolders::Start(const QString& shellArgs, const QStringList& unset) const {
  auto program = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), App());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
  // If this stayed set, the cache folder could lie elsewhere than the .cache below HOME that
  // Socket() counts on.
  env.remove(QStringLiteral("XDG_CACHE_HOME"));
  // Removed last, so unset can also take out a variable inserted above.
  for (const QString& name : unset) env.remove(name);
  program->setProcessEnvironment(env);
  program->setWorkingDirectory(Work());
  program->setProcessChannelMode(QProcess::SeparateChannels);
  // The program's path arrives as $0, quoted because "app dir" holds a blank. exec puts the
  // program in the shell's place, so the exit code and signals seen by QProcess are the program's
  // own.
  program->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + shellArgs, Program()});
  return program;
}

bool ProgramFolders::WindowListens() const {
  QLocalSocket socket;
  socket.connectToServer(Socket());
  if (!socket.waitForConnected(1000)) return false;
  // The window listens a moment before it lets go of the start-up lock; a
  // window stopped in that moment would hold later starts at the lock.
  QLockFile lock(Socket() + QStringLiteral(".lock"));
  if (!lock.tryLock(0)) return false;
  lock.unlock();
  return true;
}

QStringList ProgramFolders::Inputs() const {
  QStringList inputs;
  for (const QStringList& run : Runs()) inputs << RunOption(run, QStringLiteral("-i"));
  inputs.sort();
  return inputs;
}

QString ProgramFolders::Log() const {
  QFile file(App() + QStringLiteral("log.txt"));
  // A missing log and an empty one both give an empty string.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ProgramFolders::QueueFileExists() const { return QFile::exists(App() + QueueFileName()); }

// The leading :: picks the free function; without it the name would mean this method.
QStringList ProgramFolders::QueuedFiles() const { return ::QueuedFiles(App() + QueueFileName()); }

// The exit status is tested as well as the code, because the exit code of a crashed program means
// nothing.
bool EndsWith(QProcess& program, int exitCode) {
  // waitForFinished is false for a program that ended before the call.
  return (program.state() == QProcess::NotRunning || program.waitForFinished(60000)) && program.exitStatus() == QProcess::NormalExit &&
         program.exitCode() == exitCode;
}
