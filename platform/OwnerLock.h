#pragma once
// A claim on a file that the kernel keeps only while its process lives: an
// exclusive flock on a lock file, let go when the process ends however it
// ends (a crash, kill -9, a power cut). It tells a record left by a dead
// program from one that a living program is still writing.

#include <QString>

class OwnerLock {
 public:
  // The lock file at path; nothing is taken yet.
  explicit OwnerLock(QString path);
  ~OwnerLock();
  OwnerLock(const OwnerLock&) = delete;
  OwnerLock& operator=(const OwnerLock&) = delete;

  // Takes the lock without waiting, creating the file (mode 0600) when
  // missing. False when another holder has it, or the file cannot be opened
  // (a link, not a regular file, a folder we may not write); Problem() then
  // says why.
  bool TryTake();
  bool Held() const { return fd_ >= 0; }
  void Release();
  // Removes the lock file while holding it, then lets go: a record that is
  // also its lock goes with its holder. Nothing is removed unless held.
  void Remove();
  const QString& Problem() const { return problem_; }
  const QString& Path() const { return path_; }

  // Whether a living process (this one included, through another OwnerLock)
  // holds the lock at path. A missing file is held by no one.
  static bool HeldElsewhere(const QString& path);

 private:
  QString path_;
  QString problem_;
  int fd_ = -1;
};
