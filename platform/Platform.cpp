#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <clocale>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <langinfo.h>
#include <map>
#include <optional>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/OutputMarks.h"
#include "settings/IniFile.h"
#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "settings/StateFile.h"

namespace Platform {

QStringList StateFileNames() {
  // As SettingsFile, ActivityLog (OldLogPath), QueueFile (WritingFilePath,
  // QueueLockName), AnsweredQueue, EncoderListCache, OutputMarks and
  // RunRecord name them.
  return {SettingsFile::FileName(),
          QStringLiteral("log.txt"),
          QStringLiteral("log.old.txt"),
          QStringLiteral("queue.json"),
          QStringLiteral("queue.json.writing"),
          QStringLiteral("queue.lock"),
          QStringLiteral("queue-answered.txt"),
          QStringLiteral("encoders.json"),
          OutputMarks::RecordName(),
          QStringLiteral("headless-*.writing")};
}

QString ApplicationDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(Separator())) dir += Separator();
  return dir;
}

namespace {

// Whether info describes something of this user that no group and no other
// user may write.
bool OwnAndClosed(const struct stat& info) {
  return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// State is read and written with the user's rights, so it stays beside the
// program only where no one else can put anything there: the folder and
// each state file in it are the user's alone, and a state file is a
// regular file, not a link.
bool KeepsFilesBeside(const QString& appDir) {
  const QByteArray folder = QFile::encodeName(appDir);
  struct stat info {};
  if (QFileInfo::exists(appDir + QStringLiteral("quillvane.installed")) || ::stat(folder.constData(), &info) != 0 ||
      !S_ISDIR(info.st_mode) || !OwnAndClosed(info) || ::access(folder.constData(), W_OK) != 0)
    return false;
  // Links, FIFOs and hidden names are listed too.
  const QStringList present =
      QDir(appDir).entryList(StateFileNames(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  return std::all_of(present.begin(), present.end(), [&](const QString& name) {
    return ::lstat(QFile::encodeName(appDir + name).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           OwnAndClosed(info);
  });
}

// The user's own settings file at path, for the move to the configuration
// folder: none when it is missing, not a regular file, or someone else's
// or theirs to change as well.
std::optional<QByteArray> OwnSettings(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) || !OwnAndClosed(info))
    return std::nullopt;
  return StateFile::Read(path, IniFile::kLargestFile).Bytes;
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
  const QString moved = dir + SettingsFile::FileName();
  if (QFileInfo::exists(moved)) return dir;
  if (const auto settings = OwnSettings(appDir + SettingsFile::FileName())) WriteFileSafely(moved, *settings, nullptr);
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

QStringList EncoderDriverLibraries() {
  static const char* const kFolders[] = {"/usr/lib/x86_64-linux-gnu/", "/usr/lib64/", "/usr/lib/"};
  static const char* const kLibraries[] = {"libnvidia-encode.so.1", "libcuda.so.1", "libmfx.so.1",  "libmfxhw64.so.1",
                                           "libvpl.so.2",           "libva.so.2",   "libva-drm.so.2", "libamfrt64.so.1"};
  QStringList paths;
  for (const char* folder : kFolders)
    for (const char* library : kLibraries) paths << QLatin1String(folder) + QLatin1String(library);
  return paths;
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

bool PauseChildGroup(qint64 pid) { return pid > 0 && ::kill(-static_cast<pid_t>(pid), SIGSTOP) == 0; }

bool ResumeChildGroup(qint64 pid) { return pid > 0 && ::kill(-static_cast<pid_t>(pid), SIGCONT) == 0; }

namespace {
// The signal handlers write each signal's number here; the event loop reads
// it and calls what was asked for that signal.
int signalSockets[2] = {-1, -1};
std::map<int, std::function<void()>> signalHandlers;

void WriteSignal(int signal) {
  // Only async-signal-safe calls here.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
  errno = saved;
}

// Calls handler on the thread of the first receiver's event loop for each
// of these signals.
void OnSignals(QObject* receiver, std::initializer_list<int> numbers, const std::function<void()>& handler) {
  if (signalSockets[0] < 0) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, receiver);
    QObject::connect(notifier, &QSocketNotifier::activated, receiver, [] {
      unsigned char byte = 0;
      if (::read(signalSockets[1], &byte, 1) != 1) return;
      const auto asked = signalHandlers.find(byte);
      if (asked != signalHandlers.end()) asked->second();
    });
  }
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : numbers) {
    signalHandlers[signal] = handler;
    ::sigaction(signal, &action, nullptr);
  }
}
}  // namespace

void OnJobControl(QObject* receiver, std::function<void()> onStop, std::function<void()> onContinue) {
  OnSignals(receiver, {SIGTSTP}, onStop);
  OnSignals(receiver, {SIGCONT}, onContinue);
}

void StopThisProgram() { ::kill(::getpid(), SIGSTOP); }

void OnTerminationRequest(QObject* receiver, std::function<void()> handler) {
  OnSignals(receiver, {SIGTERM, SIGINT, SIGHUP, SIGQUIT}, handler);
}

void OnReloadRequest(QObject* receiver, std::function<void()> handler) { OnSignals(receiver, {SIGHUP}, handler); }

}  // namespace Platform
