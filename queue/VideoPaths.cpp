#include "queue/VideoPaths.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "queue/SupportedTypes.h"

ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut) {
  ExpandedPaths expanded;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      expanded.Files << info.absoluteFilePath();
      continue;
    }
    QStringList inside;
    QDirIterator it(info.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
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

QString LeftOutLogLine(int count) {
  return count == 1 ? QStringLiteral(" Left out 1 file this program wrote.")
                    : QStringLiteral(" Left out %1 files this program wrote.").arg(count);
}
