#include "tests/probe/LogSaves.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

namespace {
// A save appends to log.txt (creating it the first time) and closes it; a
// file renamed over it counts too.
constexpr uint32_t kSaved = IN_CLOSE_WRITE | IN_MOVED_TO;
}  // namespace

LogSaves::LogSaves(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
  if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN | kSaved);
}

LogSaves::~LogSaves() {
  if (fd_ >= 0) close(fd_);
}

int LogSaves::Count() {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t size = fd_ >= 0 ? read(fd_, buffer, sizeof buffer) : -1;
    if (size <= 0) break;
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & kSaved) && event->len > 0 && std::strcmp(event->name, "log.txt") == 0) ++count_;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return count_;
}
