/*
 * Reduces stat's answer to two numbers compared together, so a rewrite that keeps the size still
 * shows through the change time.
 */
#include "platform/FileStamps.h"

#include <QFile>
#include <QString>
#include <sys/stat.h>

bool FileStamp::operator==(const FileStamp& other) const {
  return Size == other.Size && ChangeTimeNs == other.ChangeTimeNs;
}

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.Size = static_cast<qint64>(info.st_size);
  // Widened before multiplying, so the product is computed in 64 bits.
  stamp.ChangeTimeNs = static_cast<qint64>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  return stamp;
}
