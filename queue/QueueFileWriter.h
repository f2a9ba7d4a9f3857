#pragma once
// Keeps the queue file on a thread of its own, so a slow disk never holds
// the caller. Each call asks for a state of the file (this list, or no
// file); the thread brings the file to the latest state asked for, so
// states passed over on a busy disk are skipped. A list is written at most
// once a second: the list of a long batch costs more to write than a file's
// turn, and the states of a second are one write. The destructor waits
// until the file is there.

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>
#include <optional>
#include <vector>

#include "model/VideoItem.h"

class QueueFileWriter : public QObject {
  Q_OBJECT
 public:
  explicit QueueFileWriter(QString path, QObject* parent = nullptr);
  ~QueueFileWriter() override;

  // Each returns its number, counted from 1.
  quint64 Write(std::vector<VideoItem> items);
  quint64 Remove();

 signals:
  // A write the system refused (its message names the file).
  void WriteFailed(const QString& error);
  // The file is in the state of the call numbered asked, or of a later one
  // (or that write was refused, WriteFailed sent first).
  void Settled(quint64 asked);

 private:
  // The file's state asked for: a list, or no file.
  using Wanted = std::optional<std::vector<VideoItem>>;
  quint64 Ask(Wanted wanted);
  // Brings the file to the state asked for last, if it is not there yet.
  void Settle();

  const QString path_;
  QMutex mutex_;
  std::optional<Wanted> asked_;  // empty once settled
  QWaitCondition changed_;       // of asked_
  quint64 count_ = 0;            // of the calls so far
  QElapsedTimer lastWrite_;      // used on the writing thread only
  QThreadPool thread_;           // of one thread, so the last state asked for is the last written
};
