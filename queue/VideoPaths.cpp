#include "queue/VideoPaths.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "queue/SupportedTypes.h"

QStringList ExpandVideoPaths(const QStringList& paths) {
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      files << info.absoluteFilePath();
      continue;
    }
    QStringList inside;
    QDirIterator it(info.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (HasSupportedExtension(file)) inside << file;
    }
    std::sort(inside.begin(), inside.end());
    files << inside;
  }
  return files;
}
