/*
 * Starts a shell that takes a file lock and reports it, so the caller gets the process only once
 * the lock is held.
 */
#include "tests/common/LockHolder.h"

std::unique_ptr<QProcess> HoldLock(const QString& path) {
  auto holder = std::make_unique<QProcess>();
  // The path arrives as $0 and needs no quoting. With -n a lock that is already taken fails at
  // once, and "taken" is not printed.
  const QString script = QStringLiteral("exec 9>>\"$0\" && flock -n 9 && echo taken && exec sleep 600");
  holder->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, path});
  if (!holder->waitForReadyRead(10000) || !holder->readAllStandardOutput().startsWith("taken")) {
    holder->kill();
    holder->waitForFinished();
    return nullptr;
  }
  return holder;
}
