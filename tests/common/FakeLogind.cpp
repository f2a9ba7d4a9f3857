/*
 * Answers lock requests on a test bus and tells later, from the pipe behind a lock, whether it is
 * still held and by whom. Serve has to come first so that requests arrive. The lock number in the
 * two questions is the index of its read end, counted from 0 in the order of the requests.
 */
#include "tests/common/FakeLogind.h"

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FakeLogind::~FakeLogind() {
  for (const int fd : readEnds_) ::close(fd);
}

bool FakeLogind::Serve(QDBusConnection& bus) {
  // The object is registered before the name, so whoever sees the name appear finds the object
  // there.
  return bus.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots) &&
         bus.registerService(QStringLiteral("org.freedesktop.login1"));
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString& what, const QString& who, const QString& why,
                                            const QString& mode) {
  Asked << QStringList{what, who, why, mode}.join(QLatin1Char('|'));
  int ends[2];
  // O_NONBLOCK lets Released ask without waiting. O_CLOEXEC keeps the ends out of programs started
  // later, which would otherwise hold the lock too.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return QDBusUnixFileDescriptor();
  readEnds_ << ends[0];
  // The reply carries a copy; this one is closed at once.
  const QDBusUnixFileDescriptor lock(ends[1]);
  ::close(ends[1]);
  return lock;
}

bool FakeLogind::Released(int n) const {
  char byte;
  // read gives 0 only once no write end is open; while a holder remains it gives -1 at once.
  return n < readEnds_.size() && ::read(readEnds_.at(n), &byte, 1) == 0;
}

bool FakeLogind::HeldBy(int n, qint64 pid) const {
  struct stat pipe;
  if (n >= readEnds_.size() || ::fstat(readEnds_.at(n), &pipe) != 0) return false;
  // Linux shows an open pipe as a link such as pipe:[12345], with the same number for both ends.
  const QString target = QStringLiteral("pipe:[%1]").arg(pipe.st_ino);
  const QString fds = QStringLiteral("/proc/%1/fd/").arg(pid);
  // QDir counts links to pipes as system entries, so QDir::Files alone would miss them.
  for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
    char link[64];
    const ssize_t size = ::readlink(QFile::encodeName(fds + fd).constData(), link, sizeof link);
    if (size > 0 && QString::fromLatin1(link, static_cast<int>(size)) == target) return true;
  }
  return false;
}
