#pragma once
// Reads media files with the media library on a thread of its own, so the
// caller's thread only receives the results. Requests are answered in order.

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "probe/MediaFacts.h"

class MediaProber : public QObject {
  Q_OBJECT
 public:
  explicit MediaProber(QObject* parent = nullptr);
  // Waits for a read in progress; requests not yet read and answers not yet
  // delivered are dropped.
  ~MediaProber() override;

  // Answered by Read with the same ticket.
  void Request(int ticket, const QString& path);
  // Answered by DurationRead with the same ticket (see MediaDurationSeconds).
  void RequestDuration(int ticket, const QString& path);
  // Drops the requests not yet read, without waiting for the one under way
  // (its answer still comes).
  void Cancel();

 signals:
  void Read(int ticket, const QString& path, const MediaFacts& facts);
  void DurationRead(int ticket, const QString& path, double seconds);

 private:
  QThreadPool thread_;  // of one thread, so requests are read in order
};
