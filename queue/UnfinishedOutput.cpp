#include "queue/UnfinishedOutput.h"

#include <QFile>
#include <QFileInfo>

bool RemoveUnfinishedOutput(const QString& path, const OwnOutputTest& finished) {
  const QFileInfo file(path);
  if (file.isSymLink() || !file.isFile() || finished(path)) return false;
  return QFile::remove(path);
}
