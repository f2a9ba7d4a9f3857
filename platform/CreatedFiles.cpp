/*
 * Ties a file name to the file created under it. CreateNewFile takes the name and records the
 * device and inode numbers; the other two functions compare them with what the name holds now,
 * before anything is removed.
 */
#include "platform/CreatedFiles.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<CreatedFile> CreateNewFile(const QString& path, int* error) {
  // O_EXCL also refuses a dangling link; the mode is a new file's as the
  // encoder would have made it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = errno;
    return std::nullopt;
  }
  struct stat info {};
  // Asking the open descriptor, not the path, gives the numbers of the file just created even if
  // the name has changed hands. Marked keeps its default, false.
  const bool known = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!known) {
    *error = errno;
    ::unlink(QFile::encodeName(path).constData());
    return std::nullopt;
  }
  CreatedFile created;
  created.Device = static_cast<quint64>(info.st_dev);
  created.Inode = static_cast<quint64>(info.st_ino);
  return created;
}

bool IsCreatedFile(const QString& path, const CreatedFile& created) {
  struct stat info {};
  // A record with inode 0 fails before the file system is asked, and lstat makes a link put under
  // the name count as a different file.
  return created.IsRecorded() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
         static_cast<quint64>(info.st_dev) == created.Device && static_cast<quint64>(info.st_ino) == created.Inode;
}

bool RemoveCreatedFile(const QString& path, const CreatedFile& created) {
  return IsCreatedFile(path, created) && ::unlink(QFile::encodeName(path).constData()) == 0;
}
