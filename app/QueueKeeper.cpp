#include "app/QueueKeeper.h"

#include <algorithm>
#include <utility>

#include "encode/BatchRunner.h"

namespace {
constexpr int kPlannedWaitMs = 10000;
}  // namespace

QueueKeeper::QueueKeeper(BatchRunner& runner, QString path, QObject* parent)
    : QObject(parent), writer_(std::move(path)) {
  connect(&writer_, &QueueFileWriter::WriteFailed, this, [this](const QString& error) {
    if (failureSent_) return;
    failureSent_ = true;
    emit WriteFailed(error);
  });
  connect(&runner, &BatchRunner::Planned, this, &QueueKeeper::Planned);
  connect(&runner, &BatchRunner::FileEnded, this, [this](const QString& file) { FileEnded(file); });
  connect(&runner, &BatchRunner::BatchEnded, this, &QueueKeeper::BatchOver);
  connect(&runner, &BatchRunner::BatchStopped, this, &QueueKeeper::BatchOver);
}

void QueueKeeper::BatchStarting(const QList<VideoItem>& items) {
  left_.assign(items.begin(), items.end());
  Write();
}

void QueueKeeper::FilesAdded(const QList<VideoItem>& items) {
  if (!written_) return;
  left_.insert(left_.end(), items.begin(), items.end());
  Write();
}

// The output about to be written is on disk in the file before the encoder
// starts, so that a crash at any time after leaves it named. The wait holds
// the window for one small write per file; a disk that does not answer
// holds it no longer than kPlannedWaitMs, and the encoder starts anyway.
void QueueKeeper::Planned(const JobPlan& plan) {
  if (!written_) return;
  for (VideoItem& item : left_)
    if (item.FileName == plan.File) item.PartialOutput = plan.OutputPath;
  Write();
  writer_.WaitSettled(kPlannedWaitMs);
}

// Converted, failed or skipped: in any case not to be offered again.
void QueueKeeper::FileEnded(const QString& file) {
  if (!written_) return;
  const auto at =
      std::find_if(left_.begin(), left_.end(), [&file](const VideoItem& left) { return left.FileName == file; });
  if (at == left_.end()) return;
  left_.erase(at);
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
