#include "queue/QueueFileWriter.h"

#include <QFile>
#include <QMutexLocker>
#include <utility>

#include "queue/QueueFile.h"

QueueFileWriter::QueueFileWriter(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
  thread_.setMaxThreadCount(1);
}

QueueFileWriter::~QueueFileWriter() { thread_.waitForDone(); }

void QueueFileWriter::Write(std::vector<VideoItem> items) { Ask(std::move(items)); }

void QueueFileWriter::Remove() { Ask(std::nullopt); }

bool QueueFileWriter::WaitSettled(int timeoutMs) { return thread_.waitForDone(timeoutMs); }

void QueueFileWriter::Ask(Wanted wanted) {
  {
    const QMutexLocker lock(&mutex_);
    asked_ = std::move(wanted);
  }
  thread_.start([this] { Settle(); });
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
