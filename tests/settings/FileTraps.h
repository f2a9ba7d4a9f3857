#pragma once
// File systems that refuse writes the way a user's may: full, or a folder in
// which no file can be created. Mounting needs root; without it the full file
// system is not available and a folder is locked by its permissions.

#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace FileTraps {

// Mounts made for one test, taken down in reverse order when it ends.
class Mounts {
 public:
  Mounts() = default;
  Mounts(const Mounts&) = delete;
  Mounts& operator=(const Mounts&) = delete;
  ~Mounts();

  // A tmpfs of the given size at the existing folder dir.
  bool SmallFileSystem(const QString& dir, qint64 bytes);
  // target shows, and writes to, source.
  bool Bind(const QString& source, const QString& target);
  // The folder refuses every change: new files, renames, writes.
  bool ReadOnly(const QString& dir);

  // Why the last call failed.
  QString Error() const { return error_; }

 private:
  bool Check(int result, const QString& what);
  QStringList mounted_;
  QString error_;
};

// Fills the file system of dir with the file "filler" until it takes no
// more; true when the last write was refused for want of space.
bool Fill(const QString& dir);

// An existing file seen through a folder in which no file can be created
// while the file itself stays writable. As root the folder is a read-only
// mount beside the file's own folder with the file mounted into it;
// otherwise it is the file's own folder without its write permission.
class LockedFolder {
 public:
  explicit LockedFolder(const QString& file);
  ~LockedFolder();

  bool Ok() const { return ok_; }
  QString Error() const { return mounts_.Error(); }
  // The file's path through the locked folder.
  QString Path() const { return path_; }

 private:
  Mounts mounts_;
  QString path_;
  QString chmodded_;
  bool ok_ = false;
};

}  // namespace FileTraps
