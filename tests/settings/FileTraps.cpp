/*
 * Makes real file system failures for tests: a file system of limited size, a full one, and a
 * folder that takes no new entries. Mounts notes each mount it makes and undoes them when
 * destroyed, keeping the reason of a failed call in error_. LockedFolder builds on it when run as
 * root, and on permission bits otherwise.
 */
#include "tests/settings/FileTraps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace FileTraps {

Mounts::~Mounts() {
  // Last mounted goes first, since a later mount may lie inside an earlier one, as LockedFolder's
  // file does. MNT_DETACH lets a mount go even while something in it is open.
  for (auto it = mounted_.crbegin(); it != mounted_.crend(); ++it) umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
}

bool Mounts::Check(int result, const QString& what) {
  if (result == 0) return true;
  error_ = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool Mounts::SmallFileSystem(const QString& dir, qint64 bytes) {
  const QByteArray options = "size=" + QByteArray::number(bytes);
  if (!Check(mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()),
             QStringLiteral("mount tmpfs at ") + dir))
    return false;
  mounted_ << dir;
  return true;
}

bool Mounts::Bind(const QString& source, const QString& target) {
  if (!Check(mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND,
                   nullptr),
             QStringLiteral("bind ") + source + QStringLiteral(" to ") + target))
    return false;
  mounted_ << target;
  return true;
}

bool Mounts::ReadOnly(const QString& dir) {
  // A bind mount takes its flags only from a remount.
  return Bind(dir, dir) && Check(mount(nullptr, QFile::encodeName(dir).constData(), nullptr,
                                       MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                                 QStringLiteral("remount read-only ") + dir);
}

bool Fill(const QString& dir) {
  const int fd = open(QFile::encodeName(dir + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const QByteArray block(4096, 'x');
  while (write(fd, block.constData(), block.size()) > 0) {
  }
  // Read before close, which may change errno. The filler stays, so the space remains taken.
  const bool full = errno == ENOSPC;
  close(fd);
  return full;
}

// Root is not held back by permission bits, so it gets a read-only mount of a sibling folder
// instead, and path_ then differs from the file given. The placeholder must exist before that
// mount: a bind needs a target, and none can be created afterwards. The file bound over it is a
// mount of its own, so its content can still be written.
LockedFolder::LockedFolder(const QString& file) {
  const QFileInfo info(file);
  if (geteuid() != 0) {
    chmodded_ = info.path();
    path_ = file;
    ok_ = QFile::setPermissions(chmodded_, QFile::ReadOwner | QFile::ExeOwner);
    return;
  }
  const QString folder = info.path() + QStringLiteral("-locked");
  path_ = folder + QLatin1Char('/') + info.fileName();
  QFile placeholder(path_);
  ok_ = QDir().mkpath(folder) && placeholder.open(QIODevice::WriteOnly) && mounts_.ReadOnly(folder) &&
        mounts_.Bind(file, path_);
}

LockedFolder::~LockedFolder() {
  // Without write permission the folder's entries could not be removed later.
  if (!chmodded_.isEmpty()) QFile::setPermissions(chmodded_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace FileTraps
