#include "app/QueueKeeper.h"

#include <algorithm>
#include <utility>

#include "encode/BatchRunner.h"

QueueKeeper::QueueKeeper(BatchRunner& runner, QString path, QObject* parent)
    : QObject(parent), writer_(std::move(path)) {
  connect(&writer_, &QueueFileWriter::WriteFailed, this, [this](const QString& error) {
    if (failureSent_) return;
    failureSent_ = true;
    emit WriteFailed(error);
  });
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
  writer_.Write(left_);
  written_ = true;
}

void QueueKeeper::BatchOver() {
  left_.clear();
  if (written_) writer_.Remove();
  written_ = false;
}
