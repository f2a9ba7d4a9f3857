/*
 * Calls leave the wanted state in one slot under the mutex and queue a Settle on the single
 * thread, which takes the slot and writes the list or removes both files. When calls pile up, one
 * Settle serves the latest and the rest find the slot empty and return without a signal.
 */
#include "queue/QueueFileWriter.h"

#include <QFile>
#include <QMutexLocker>
#include <QDeadlineTimer>
#include <utility>

#include "queue/QueueFile.h"

QueueFileWriter::QueueFileWriter(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
  thread_.setMaxThreadCount(1);
}

QueueFileWriter::~QueueFileWriter() { thread_.waitForDone(); }

quint64 QueueFileWriter::Write(std::vector<VideoItem> items) { return Ask(std::move(items)); }

quint64 QueueFileWriter::Remove() { return Ask(std::nullopt); }

quint64 QueueFileWriter::Ask(Wanted wanted) {
  quint64 number = 0;
  {
    const QMutexLocker lock(&mutex_);
    asked_ = std::move(wanted);
    number = ++count_;
  }
  changed_.wakeAll();
  thread_.start([this] { Settle(); });
  return number;
}

void QueueFileWriter::Settle() {
  constexpr qint64 kWriteGapMs = 1000;
  std::optional<Wanted> wanted;
  quint64 number = 0;
  {
    const QMutexLocker lock(&mutex_);
    // A list waits for the gap, and the states asked for meanwhile are
    // taken with it; the end of a batch (no file) is not kept waiting.
    if (const qint64 rest = lastWrite_.isValid() ? kWriteGapMs - lastWrite_.elapsed() : 0; rest > 0) {
      // The wait lets go of the mutex, so callers can replace the list meanwhile, and a Remove
      // ends the loop at once.
      const QDeadlineTimer gapOver(rest);
      while (asked_ && *asked_ && !gapOver.hasExpired()) changed_.wait(&mutex_, gapOver);
    }
    wanted.swap(asked_);
    // Read under the same lock as the swap, so the number also covers the calls passed over.
    number = count_;
  }
  if (!wanted) return;
  QString error;
  if (!*wanted) {
    QFile::remove(path_);
    QFile::remove(WritingFilePath(path_));
  } else {
    lastWrite_.start();
    if (!WriteQueueFile(path_, **wanted, &error)) emit WriteFailed(error);
  }
  emit Settled(number);
}
