#pragma once
// Counts the writes of log.txt in a folder, as the kernel reports them
// (inotify events: closed after a write, or a finished file linked or renamed
// to that name), so a test sees every save of the log, not just the last
// content. Opens are watched too: the kernel merges equal events in a row,
// and an open between two closes keeps them apart.

#include <QString>

class LogSaves {
 public:
  explicit LogSaves(const QString& dir);
  ~LogSaves();
  LogSaves(const LogSaves&) = delete;
  LogSaves& operator=(const LogSaves&) = delete;

  // Saves seen since construction.
  int Count();

 private:
  int fd_;
  int count_ = 0;
};
