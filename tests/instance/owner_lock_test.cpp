#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/OwnerLock.h"

namespace {

// A child process that takes the lock at path, says so through a pipe and
// waits to be killed.
pid_t HolderProcess(const QString& path) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    OwnerLock lock(path);
    const char byte = lock.TryTake() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
    for (;;) ::pause();
  }
  char byte = 0;
  [[maybe_unused]] const ssize_t got = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  ::close(ready[1]);
  return byte == 'y' ? child : -1;
}

}  // namespace

// The claim lasts exactly as long as the process holding it: kill -9 lets
// it go without any clean-up of the holder's.
TEST(OwnerLock, HeldWhileTheHolderLivesAndFreeOnceItIsKilled) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("queue.lock"));
  EXPECT_FALSE(OwnerLock::HeldElsewhere(path)) << "no file, no holder";
  const pid_t holder = HolderProcess(path);
  ASSERT_GT(holder, 0);
  EXPECT_TRUE(OwnerLock::HeldElsewhere(path));
  OwnerLock mine(path);
  EXPECT_FALSE(mine.TryTake());
  EXPECT_FALSE(mine.Problem().isEmpty());

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_FALSE(OwnerLock::HeldElsewhere(path));
  EXPECT_TRUE(mine.TryTake());
  EXPECT_TRUE(OwnerLock::HeldElsewhere(path)) << "another open of the file sees this holder";
  mine.Release();
  EXPECT_FALSE(OwnerLock::HeldElsewhere(path));
}

// A lock file that is a link is refused, so no one can have the program
// create or lock a file elsewhere through it.
TEST(OwnerLock, ALinkIsNeverFollowed) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("elsewhere")), link = dir.filePath(QStringLiteral("queue.lock"));
  ASSERT_TRUE(QFile::link(target, link));
  OwnerLock lock(link);
  EXPECT_FALSE(lock.TryTake());
  EXPECT_FALSE(QFile::exists(target));
}
