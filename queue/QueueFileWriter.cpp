#include "queue/QueueFileWriter.h"

#include <QFile>
#include <QMutexLocker>
#include <QThread>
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
  thread_.start([this] { Settle(); });
  return number;
}

void QueueFileWriter::Settle() {
  constexpr qint64 kWriteGapMs = 1000;
  bool listAsked = false;
  {
    const QMutexLocker lock(&mutex_);
    listAsked = asked_ && *asked_;
  }
  // The states asked for meanwhile are taken with this one.
  const qint64 wait = listAsked && lastWrite_.isValid() ? kWriteGapMs - lastWrite_.elapsed() : 0;
  if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
  std::optional<Wanted> wanted;
  quint64 number = 0;
  {
    const QMutexLocker lock(&mutex_);
    wanted.swap(asked_);
    number = count_;
  }
  if (!wanted) return;
  QString error;
  if (!*wanted) {
    QFile::remove(path_);
  } else {
    lastWrite_.start();
    if (!WriteQueueFile(path_, **wanted, &error)) emit WriteFailed(error);
  }
  emit Settled(number);
}
