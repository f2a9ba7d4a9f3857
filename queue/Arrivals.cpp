/*
 * Holds each arriving file back until its stamp has stood still for the quiet time. Seen and Gone
 * maintain one map entry per file. Ready hands out the settled ones, and NextCheckMs tells when to
 * call it next.
 */
#include "queue/Arrivals.h"

Arrivals::Arrivals(qint64 quietMs) : quietMs_(quietMs) {}

void Arrivals::Seen(const QString& file, const FileStamp& stamp, bool closed, qint64 nowMs) {
  // Replaces any earlier entry, so a later change without a close undoes a former close.
  waiting_.insert(file, Arrival{stamp, closed, nowMs});
}

void Arrivals::Gone(const QString& file) { waiting_.remove(file); }

QStringList Arrivals::Ready(qint64 nowMs,
                            const std::function<std::optional<FileStamp>(const QString&)>& stampOf) {
  QStringList ready;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Arrival& arrival = it.value();
    // With 3000 ms, a file closed at 1000 waits at 3999 and is checked at 4000.
    if (!arrival.Closed || nowMs - arrival.SinceMs < quietMs_) {
      ++it;
      continue;
    }
    const std::optional<FileStamp> now = stampOf(it.key());
    if (!now) {
      it = waiting_.erase(it);
    } else if (*now == arrival.Stamp) {
      ready << it.key();
      it = waiting_.erase(it);
    } else {
      // Written again without an event we saw (a writer that started before
      // the folder was watched): quiet again from now.
      arrival.Stamp = *now;
      // Closed stays true, so quiet time alone releases the file.
      arrival.SinceMs = nowMs;
      ++it;
    }
  }
  return ready;
}

std::optional<qint64> Arrivals::NextCheckMs() const {
  std::optional<qint64> next;
  // May give a time already past when Ready is overdue.
  for (const Arrival& arrival : waiting_)
    if (arrival.Closed && (!next || arrival.SinceMs + quietMs_ < *next)) next = arrival.SinceMs + quietMs_;
  return next;
}

bool Arrivals::Waiting(const QString& file) const { return waiting_.contains(file); }
