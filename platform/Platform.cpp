#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QObject>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <cstring>
#include <langinfo.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"

namespace Platform {

QString ApplicationDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(Separator())) dir += Separator();
  return dir;
}

namespace {

bool KeepsFilesBeside(const QString& appDir) {
  return QFileInfo(appDir).isWritable() && !QFileInfo::exists(appDir + QStringLiteral("quillvane.installed"));
}

// The folder, made when missing, ending with the separator.
QString MadeFolder(QString dir) {
  QDir().mkpath(dir);
  if (!dir.endsWith(Separator())) dir += Separator();
  return dir;
}

QString ConfigLocation() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

}  // namespace

QString DataDir(const QString& appDir) {
  if (KeepsFilesBeside(appDir)) return appDir;
  const QString dir = MadeFolder(ConfigLocation());
  // Settings made while the program kept them in its own folder stay the
  // user's settings after the move. A failed copy leaves the file missing,
  // so start-up creates it from the defaults as for a first start.
  const QString settings = appDir + SettingsFile::FileName(), moved = dir + SettingsFile::FileName();
  QFile old(settings);
  if (!QFileInfo::exists(moved) && QFileInfo(settings).isFile() && old.open(QIODevice::ReadOnly))
    WriteFileSafely(moved, old.readAll(), nullptr);
  return dir;
}

QString StateDir(const QString& appDir) {
  if (KeepsFilesBeside(appDir)) return appDir;
  // The XDG rule: a relative XDG_STATE_HOME is ignored.
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
  const QString dir = MadeFolder(base + QStringLiteral("/quillvane"));
  const QString log = QStringLiteral("log.txt");
  if (!QFileInfo::exists(dir + log)) QFile::rename(ConfigLocation() + Separator() + log, dir + log);
  return dir;
}

QChar Separator() { return QLatin1Char('/'); }

QString EncoderExecutableName() { return QStringLiteral("HandBrakeCLI"); }

QString EncoderProgram(const QString& appDir) {
  const QString bundled = appDir + QStringLiteral("lib/") + EncoderExecutableName();
  if (QFileInfo::exists(bundled)) return bundled;
  const QString onPath = QStandardPaths::findExecutable(EncoderExecutableName());
  return onPath.isEmpty() ? bundled : onPath;
}

QString EncoderWorkingDir(const QString& appDir) {
  const QString lib = appDir + QStringLiteral("lib/");
  return QFileInfo(lib).isDir() ? lib : appDir;
}

QString PresetFile(const QString& appDir) { return appDir + QStringLiteral("lib/quillvane-presets.json"); }

QString MediaInfoLibrary(const QString& appDir) {
  const QString bundled = appDir + QStringLiteral("lib/libmediainfo.so.0");
  return QFileInfo::exists(bundled) ? bundled : QStringLiteral("libmediainfo.so.0");
}

void EnsureUtf8FileNames() {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

QString UserLanguageName() {
  // The plain "C" locale of a bare shell is English text, not a language of
  // its own.
  const QLocale::Language language = QLocale::system().language();
  return QLocale::languageToString(language == QLocale::C ? QLocale::English : language);
}

void DetachChild() {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

namespace {
int signalSockets[2] = {-1, -1};

void WriteSignal(int) {
  const char byte = 1;
  // Only async-signal-safe calls here: the event loop reads the byte.
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}
}  // namespace

void OnTerminationRequest(QObject* receiver, std::function<void()> handler) {
  if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) return;
  auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, receiver);
  QObject::connect(notifier, &QSocketNotifier::activated, receiver, [handler = std::move(handler)] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
    handler();
  });
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace Platform
