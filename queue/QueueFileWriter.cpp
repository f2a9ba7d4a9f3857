#include "queue/QueueFileWriter.h"

#include <QFile>
#include <QMetaObject>
#include <QMutexLocker>
#include <utility>

#include "queue/QueueFile.h"

QueueFileWriter::QueueFileWriter(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), worker_(new QObject) {
  worker_->moveToThread(&thread_);
  thread_.start();
}

QueueFileWriter::~QueueFileWriter() {
  thread_.quit();
  thread_.wait();
  delete worker_;  // its thread has ended
  // What the thread had not come to yet; nobody is left to hear of a failure.
  blockSignals(true);
  Settle();
}

void QueueFileWriter::Write(std::vector<VideoItem> items) { Ask(std::move(items)); }

void QueueFileWriter::Remove() { Ask(std::nullopt); }

void QueueFileWriter::Ask(Wanted wanted) {
  {
    const QMutexLocker lock(&mutex_);
    asked_ = std::move(wanted);
  }
  QMetaObject::invokeMethod(worker_, [this] { Settle(); }, Qt::QueuedConnection);
}

void QueueFileWriter::Settle() {
  std::optional<Wanted> wanted;
  {
    const QMutexLocker lock(&mutex_);
    wanted.swap(asked_);
  }
  if (!wanted) return;
  if (!*wanted) {
    QFile::remove(path_);
    return;
  }
  QString error;
  if (!WriteQueueFile(path_, **wanted, &error)) emit WriteFailed(error);
}
