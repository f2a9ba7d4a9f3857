#include "platform/OwnerLock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Never follows a link, never blocks on a FIFO, and is not passed to the
// encoder: a child holding the descriptor would hold the lock after a crash.
int OpenLockFile(const QString& path, bool create, QString* problem) {
  const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  const int fd = ::open(QFile::encodeName(path).constData(), flags, 0600);
  if (fd < 0) {
    if (problem) *problem = QString::fromLocal8Bit(std::strerror(errno));
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (problem) *problem = QStringLiteral("it is not a regular file");
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether fd is the file at path now, not one removed from it since.
bool AtPath(int fd, const QString& path) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

OwnerLock::OwnerLock(QString path) : path_(std::move(path)) {}

OwnerLock::~OwnerLock() { Release(); }

bool OwnerLock::TryTake() {
  if (fd_ >= 0) return true;
  problem_.clear();
  // A file removed by its holder (Remove) between this open and this lock
  // is locked in vain: the next one at the path is opened instead. A few
  // tries: each removal needs another holder's whole turn.
  for (int tries = 0; tries < 3; ++tries) {
    const int fd = OpenLockFile(path_, true, &problem_);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      problem_ = errno == EWOULDBLOCK ? QStringLiteral("another running program holds it")
                                      : QString::fromLocal8Bit(std::strerror(errno));
      ::close(fd);
      return false;
    }
    if (AtPath(fd, path_)) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  problem_ = QStringLiteral("other programs keep removing it");
  return false;
}

void OwnerLock::Remove() {
  if (fd_ >= 0 && AtPath(fd_, path_)) ::unlink(QFile::encodeName(path_).constData());
  Release();
}

void OwnerLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor lets the lock go
  fd_ = -1;
}

bool OwnerLock::HeldElsewhere(const QString& path) {
  const int fd = OpenLockFile(path, false, nullptr);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}
