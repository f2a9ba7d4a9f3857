#include "app/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <clocale>
#include <cstring>
#include <langinfo.h>

#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"

namespace Platform {

QString ApplicationDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(Separator())) dir += Separator();
  return dir;
}

QString DataDir(const QString& appDir) {
  if (QFileInfo(appDir).isWritable() && !QFileInfo::exists(appDir + QStringLiteral("quillvane.installed")))
    return appDir;
  QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(dir);
  if (!dir.endsWith(Separator())) dir += Separator();
  // Settings made while the program kept them in its own folder stay the
  // user's settings after the move. A failed copy leaves the file missing,
  // so start-up creates it from the defaults as for a first start.
  const QString settings = appDir + SettingsFile::FileName(), moved = dir + SettingsFile::FileName();
  QFile old(settings);
  if (!QFileInfo::exists(moved) && QFileInfo(settings).isFile() && old.open(QIODevice::ReadOnly))
    WriteFileSafely(moved, old.readAll(), nullptr);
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

bool IsProcessRunning(const QString& executableName) {
  // /proc/<pid>/comm holds the executable name, cut to 15 characters.
  const QString wanted = executableName.left(15);
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    entry.toInt(&isPid);
    if (!isPid) continue;
    QFile comm(QStringLiteral("/proc/") + entry + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;
    if (QString::fromUtf8(comm.readAll()).trimmed() == wanted) return true;
  }
  return false;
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

}  // namespace Platform
