#include "queue/VideoPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "queue/SupportedTypes.h"

namespace {

// The entries below a folder that are no folders themselves (files, FIFOs,
// links), through its subfolders; hidden ones and links to folders are not
// entered. Read with the system's calls, as Qt's own listing silently skips
// a name that is not UTF-8: here it comes out with U+FFFD, for the list to
// refuse it by name.
void CollectEntries(const QByteArray& folder, QStringList* entries) {
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.')) continue;
    const QByteArray path = folder + '/' + name;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      CollectEntries(path, entries);
    } else if (!S_ISLNK(info.st_mode) || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      *entries << QFile::decodeName(path);
    }
  }
  ::closedir(dir);
}

}  // namespace

ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut) {
  ExpandedPaths expanded;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      expanded.Files << info.absoluteFilePath();
      continue;
    }
    QStringList entries, inside;
    CollectEntries(QFile::encodeName(QDir::cleanPath(info.absoluteFilePath())), &entries);
    for (const QString& file : entries) {
      if (!HasSupportedExtension(file)) continue;
      if (leaveOut(file))
        ++expanded.LeftOut;
      else
        inside << file;
    }
    std::sort(inside.begin(), inside.end());
    expanded.Files << inside;
  }
  return expanded;
}

QString NotAFileReason(const QString& path) {
  return QFileInfo::exists(path) ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
}

QString LeftOutLogLine(int count) {
  return count == 1 ? QStringLiteral(" Left out 1 file this program wrote.")
                    : QStringLiteral(" Left out %1 files this program wrote.").arg(count);
}
