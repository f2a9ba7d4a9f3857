#pragma once
// Keeps the queue file on a thread of its own, so a slow disk never holds
// the caller. Each call asks for a state of the file (this list, or no
// file); the thread brings the file to the latest state asked for, so
// states passed over on a busy disk are skipped. The destructor waits until
// the file is there.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <vector>

#include "model/VideoItem.h"

class QueueFileWriter : public QObject {
  Q_OBJECT
 public:
  explicit QueueFileWriter(QString path, QObject* parent = nullptr);
  ~QueueFileWriter() override;

  void Write(std::vector<VideoItem> items);
  void Remove();
  // Waits until the file is in the state asked for last, at most timeoutMs;
  // false when it is not yet.
  bool WaitSettled(int timeoutMs);

 signals:
  // A write the system refused (its message names the file).
  void WriteFailed(const QString& error);

 private:
  // The file's state asked for: a list, or no file.
  using Wanted = std::optional<std::vector<VideoItem>>;
  void Ask(Wanted wanted);
  // Brings the file to the state asked for last, if it is not there yet.
  void Settle();

  const QString path_;
  QMutex mutex_;
  std::optional<Wanted> asked_;  // empty once settled
  QThreadPool thread_;           // of one thread, so the last state asked for is the last written
};
