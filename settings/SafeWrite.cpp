#include "settings/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/StateFile.h"

namespace {

// Writes bytes at the file's position and hands them to the system. A
// buffered QFileDevice shows a full disk only at the flush, and keeps the
// bytes it could not write for its next flush or seek; the writes here open
// their files unbuffered so that nothing is left over after a failure.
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

// The state file at path, opened as StateFile::Open does, as an unbuffered
// QFile that closes the descriptor.
bool OpenState(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode, QString* problem) {
  const int fd = StateFile::Open(path, flags, problem);
  if (fd < 0) return false;
  if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) return true;
  *problem = file.errorString();
  ::close(fd);
  return false;
}

// The file itself, for a folder that refuses a temporary file. Bytes beyond
// the old end are written first: that claims every block the new text needs
// beyond the old one, and a failure there is undone by cutting the file back.
// The rest overwrites blocks the file already has.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file;
  QString reason;
  if (!OpenState(file, path, O_RDWR, QIODevice::ReadWrite, &reason)) return Fail(path, reason, error);
  const QByteArray old = file.readAll();
  const qsizetype common = std::min(old.size(), bytes.size());
  const bool written = file.seek(old.size()) && WriteThrough(file, bytes.mid(common)) && file.seek(0) &&
                       WriteThrough(file, bytes.left(common)) && file.resize(bytes.size());
  if (!written) reason = file.errorString();
  if (written && SyncToDisk(file, &reason)) return true;
  // Best effort: the old text fits in the blocks it had.
  if (file.seek(0) && WriteThrough(file, old)) file.resize(old.size());
  return Fail(path, reason, error);
}

// A new file beside path, under a name no one else has taken: made here
// (O_EXCL, so neither a link nor a file planted at the name is used), with
// the mode of the file it replaces, else the user's alone. -1 with *reason
// when the folder refuses it.
int CreateTemporary(const QString& path, QString* name, QString* reason) {
  struct stat old {};
  const bool replaces = ::lstat(QFile::encodeName(path).constData(), &old) == 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    const int fd = ::open(QFile::encodeName(*name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (replaces) ::fchmod(fd, old.st_mode & 0777);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  *reason = QString::fromLocal8Bit(std::strerror(errno));
  return -1;
}

}  // namespace

QString WriteErrorText(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot write file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason);
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
  // What is at the name is replaced only when it is a regular file: a link
  // or a FIFO there is someone else's doing, or a choice the user made.
  if (const QString kind = StateFile::NotRegularText(path); !kind.isEmpty()) return Fail(path, kind, error);
  // A file made read-only stays as it is, though the folder would let a new
  // one take its place.
  if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT)
    return Fail(path, QString::fromLocal8Bit(std::strerror(errno)), error);
  QString temporary, reason;
  const int fd = CreateTemporary(path, &temporary, &reason);
  if (fd < 0) {
    if (QFileInfo::exists(path)) return WriteInPlace(path, bytes, error);
    return Fail(path, reason, error);
  }
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    reason = file.errorString();
  } else if (!WriteThrough(file, bytes)) {
    reason = file.errorString();
  } else if (SyncToDisk(file, &reason)) {
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0) return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
  }
  file.close();
  ::unlink(QFile::encodeName(temporary).constData());
  return Fail(path, reason, error);
}

bool AppendFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file;
  QString reason;
  if (!OpenState(file, path, O_WRONLY | O_APPEND | O_CREAT, QIODevice::WriteOnly | QIODevice::Append, &reason))
    return Fail(path, reason, error);
  const qint64 oldSize = file.size();
  if (WriteThrough(file, bytes)) return true;
  reason = file.errorString();
  file.resize(oldSize);
  return Fail(path, reason, error);
}
