#include "app/QueueKeeper.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"

QueueKeeper::QueueKeeper(BatchRunner& runner, QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)) {
  connect(&runner, &BatchRunner::FileStarting, this, [this](int, const VideoItem& item) { FileStarting(item); });
  connect(&runner, &BatchRunner::BatchEnded, this, &QueueKeeper::BatchOver);
  connect(&runner, &BatchRunner::BatchStopped, this, &QueueKeeper::BatchOver);
}

void QueueKeeper::BatchStarting(const std::vector<VideoItem>& items) {
  left_ = items;
  Write();
}

// The files before this one are done, skipped or removed from the list.
void QueueKeeper::FileStarting(const VideoItem& item) {
  const auto at = std::find_if(left_.begin(), left_.end(),
                               [&item](const VideoItem& left) { return left.FileName == item.FileName; });
  if (at == left_.end() || at == left_.begin()) return;
  left_.erase(left_.begin(), at);
  Write();
}

void QueueKeeper::Write() {
  QString error;
  if (WriteQueueFile(path_, left_, &error)) {
    written_ = true;
  } else if (!failureSent_) {
    failureSent_ = true;
    emit WriteFailed(error);
  }
}

void QueueKeeper::BatchOver() {
  left_.clear();
  if (written_) QFile::remove(path_);
  written_ = false;
}
