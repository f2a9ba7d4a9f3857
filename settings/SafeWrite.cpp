#include "settings/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Writes bytes at the file's position and hands them to the system. A
// buffered QFileDevice shows a full disk only at the flush, and keeps the
// bytes it could not write for its next flush or seek; the in-place writes
// open their files unbuffered so that nothing is left over after a failure.
bool WriteThrough(QFileDevice& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size() && file.flush();
}

// fsync reports the errors a file system only finds when it stores the data
// (a network share, a delayed allocation).
bool SyncToDisk(QFileDevice& file, QString* reason) {
  if (::fsync(file.handle()) == 0) return true;
  *reason = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool Fail(const QString& path, const QString& reason, QString* error) {
  if (error) *error = WriteErrorText(path, reason);
  return false;
}

// The file itself, for a folder that refuses a temporary file. Bytes beyond
// the old end are written first: that claims every block the new text needs
// beyond the old one, and a failure there is undone by cutting the file back.
// The rest overwrites blocks the file already has.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return Fail(path, file.errorString(), error);
  const QByteArray old = file.readAll();
  const qsizetype common = std::min(old.size(), bytes.size());
  QString reason;
  const bool written = file.seek(old.size()) && WriteThrough(file, bytes.mid(common)) && file.seek(0) &&
                       WriteThrough(file, bytes.left(common)) && file.resize(bytes.size());
  if (!written) reason = file.errorString();
  if (written && SyncToDisk(file, &reason)) return true;
  // Best effort: the old text fits in the blocks it had.
  if (file.seek(0) && WriteThrough(file, old)) file.resize(old.size());
  return Fail(path, reason, error);
}

}  // namespace

QString WriteErrorText(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot write file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason);
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (QFileInfo(path).isFile()) return WriteInPlace(path, bytes, error);
    return Fail(path, file.errorString(), error);
  }
  // QSaveFile::commit in Qt 6.4 renames the temporary file even when its
  // last write failed: every failure must be seen before the commit.
  QString reason;
  if (!WriteThrough(file, bytes)) {
    reason = file.errorString();
  } else if (SyncToDisk(file, &reason)) {
    if (file.commit()) return true;
    reason = file.errorString();
  }
  file.cancelWriting();
  return Fail(path, reason, error);
}

bool AppendFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return Fail(path, file.errorString(), error);
  const qint64 oldSize = file.size();
  if (WriteThrough(file, bytes)) return true;
  const QString reason = file.errorString();
  file.resize(oldSize);
  return Fail(path, reason, error);
}
