/*
 * Builds a text stamp from a file's stat data and keeps one stamp in the state folder.
 * RememberAnswered writes it and WasAnswered compares it byte for byte, so a changed stamp format
 * no longer matches older records.
 */
#include "queue/AnsweredQueue.h"

#include <QFile>
#include <sys/stat.h>

#include "settings/SafeWrite.h"

namespace {

// Joined without a separator, so stateDir must end with one.
QString RecordPath(const QString& stateDir) { return stateDir + QStringLiteral("queue-answered.txt"); }

}  // namespace

QByteArray QueueFileStamp(const QString& queuePath) {
  struct stat info {};
  if (::stat(QFile::encodeName(queuePath).constData(), &info) != 0) return QByteArray();
  return QByteArray::number(static_cast<quint64>(info.st_dev)) + ' ' +
         QByteArray::number(static_cast<quint64>(info.st_ino)) + ' ' + QByteArray::number(info.st_size) + ' ' +
         QByteArray::number(info.st_mtim.tv_sec) + '.' + QByteArray::number(info.st_mtim.tv_nsec);
}

bool WasAnswered(const QString& stateDir, const QByteArray& stamp) {
  QFile record(RecordPath(stateDir));
  // An empty stamp, meaning stat failed, never counts as answered.
  return !stamp.isEmpty() && record.open(QIODevice::ReadOnly) && record.read(1024) == stamp;
}

bool RememberAnswered(const QString& stateDir, const QByteArray& stamp, QString* error) {
  return WriteFileSafely(RecordPath(stateDir), stamp, error);
}
