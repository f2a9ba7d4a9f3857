/*
 * Opens and reads state files only when a regular file lies at the name. Open checks the
 * descriptor it has just obtained, so the thing checked is the thing used, whatever happens to the
 * name meanwhile; NotRegularText looks at the name alone and words the reason. Read builds on Open
 * and needs its errno to tell a missing file from a refused one.
 */
#include "settings/StateFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StateFile {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindText(mode_t mode) {
  const char* kind = S_ISLNK(mode)                    ? "a symbolic link"
                     : S_ISDIR(mode)                  ? "a folder"
                     : S_ISFIFO(mode)                 ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "something else";
  return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

// Uses the largest unit that divides evenly: 2097152 gives "2 MB", 2048 gives "2 KB", 1536 gives
// "1536 bytes".
QString SizeText(qint64 bytes) {
  constexpr qint64 kKiB = 1024, kMiB = 1024 * 1024;
  if (bytes % kMiB == 0) return QStringLiteral("%1 MB").arg(bytes / kMiB);
  if (bytes % kKiB == 0) return QStringLiteral("%1 KB").arg(bytes / kKiB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

}  // namespace

QString NotRegularText(const QString& path) {
  struct stat info {};
  // lstat looks at a link itself, where stat would report its target. A failed lstat gives the
  // empty text too, whatever its cause.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode)) return QString();
  return KindText(info.st_mode);
}

int Open(const QString& path, int flags, QString* problem) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A link fails with ELOOP, a FIFO without a reader with ENXIO, a folder
    // with EISDIR: what is there says it better.
    const int error = errno;
    const QString kind = error == ENOENT ? QString() : NotRegularText(path);
    if (problem) *problem = kind.isEmpty() ? SystemReason(error) : kind;
    // NotRegularText may have changed errno, and Read decides Missing by it.
    errno = error;
    return -1;
  }
  struct stat info {};
  // Opening can succeed on other things, such as a folder or a FIFO opened for reading.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (problem) *problem = KindText(info.st_mode);
    ::close(fd);
    // Set after close, which may change errno; any value but ENOENT keeps Read from reporting the
    // file as missing.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

Reading Read(const QString& path, qint64 maxBytes) {
  Reading reading;
  const int fd = Open(path, O_RDONLY, &reading.Problem);
  if (fd < 0) {
    reading.Missing = errno == ENOENT;
    return reading;
  }
  // One byte past the limit tells a file that is too large, also one that
  // grows while it is read.
  QByteArray bytes;
  char chunk[64 * 1024];
  while (bytes.size() <= maxBytes) {
    // With a limit of 100, a 101-byte file fills the 101 bytes asked for and is refused; one of
    // exactly 100 ends at a read of 0 and passes.
    const qint64 wanted = std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size());
    const ssize_t n = ::read(fd, chunk, static_cast<size_t>(wanted));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reading.Problem = SystemReason(errno);
    if (n <= 0) break;
    bytes.append(chunk, n);
  }
  ::close(fd);
  // Bytes read before a failure are dropped, so a caller never gets part of a file.
  if (!reading.Problem.isEmpty()) return reading;
  if (bytes.size() > maxBytes) {
    reading.Problem = QStringLiteral("it is larger than %1").arg(SizeText(maxBytes));
    return reading;
  }
  reading.Bytes = std::move(bytes);
  return reading;
}

}  // namespace StateFile
