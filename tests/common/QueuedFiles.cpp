/*
 * Reads a queue file with check functions that answer yes to everything, so that a test sees the
 * entries as stored.
 */
#include "tests/common/QueuedFiles.h"

QueueReading ReadQueueAsWritten(const QString& path) {
  const QueueFileRules rules{FileSettings(), [](int) { return true; }, [](const QString&) { return true; }};
  return ReadQueueFile(path, rules);
}

QStringList QueuedFiles(const QString& path) {
  QStringList files;
  for (const VideoItem& item : ReadQueueAsWritten(path).Items) files << item.FileName;
  return files;
}
