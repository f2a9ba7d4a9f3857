#pragma once
// Deciding when a file arriving in a watched folder is whole, so that a
// conversion never reads one still being written. Pure logic: the caller
// gives the events, the times (ms, on one steady clock) and the stamps.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/FileStamps.h"

// Files seen arriving, each taken once it is whole: closed after writing (or
// found already there) and unchanged in size and change time for the quiet
// time.
class Arrivals {
 public:
  static constexpr qint64 kQuietMs = 3000;
  explicit Arrivals(qint64 quietMs = kQuietMs);

  // A change seen at nowMs: closed tells whether the writer closed it (or it
  // was found already there / moved in). A change that is not a close keeps
  // the file waiting for its close. Every change starts the quiet time anew.
  void Seen(const QString& file, const FileStamp& stamp, bool closed, qint64 nowMs);
  void Gone(const QString& file);

  // The files (in name order) whose quiet time has passed with their stamp as
  // stampOf gives it now unchanged since last seen; each leaves the waiting
  // list. A file whose stamp changed is seen again at nowMs; one stampOf
  // cannot stat (none) goes. Files still open are not stamped.
  QStringList Ready(qint64 nowMs, const std::function<std::optional<FileStamp>(const QString&)>& stampOf);

  // When (on the clock of nowMs) the next file may be ready, for the
  // caller's single-shot timer; none when no closed file waits (an open one
  // waits for an event, not a time).
  std::optional<qint64> NextCheckMs() const;

  bool Waiting(const QString& file) const;

 private:
  struct Arrival {
    FileStamp Stamp;
    bool Closed = false;
    qint64 SinceMs = 0;
  };
  qint64 quietMs_;
  QMap<QString, Arrival> waiting_;
};
