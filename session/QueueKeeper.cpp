#include "session/QueueKeeper.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"
#include "queue/VideoListModel.h"
#include "queue/WritingNotes.h"

QueueKeeper::QueueKeeper(BatchRunner& runner, QString path, QString lockPath, QObject* parent)
    : QObject(parent), queuePath_(path), lock_(std::move(lockPath)), writer_(std::move(path)) {
  connect(&writer_, &QueueFileWriter::WriteFailed, this, [this](const QString& error) {
    if (failureSent_) return;
    failureSent_ = true;
    emit WriteFailed(error);
  });
  connect(&writer_, &QueueFileWriter::Settled, this, [this](quint64 asked) {
    settled_ = asked;
    // Waits were added in the order of their numbers.
    const auto due = std::find_if(waiting_.begin(), waiting_.end(), [asked](const auto& wait) { return wait.first > asked; });
    std::vector<std::pair<quint64, std::function<void()>>> done(std::make_move_iterator(waiting_.begin()),
                                                                std::make_move_iterator(due));
    waiting_.erase(waiting_.begin(), due);
    for (auto& wait : done) wait.second();
  });
  connect(&runner, &BatchRunner::Planned, this, &QueueKeeper::Planned);
  connect(&runner, &BatchRunner::FileEnded, this, [this](const QString& file) { FileEnded(file); });
  connect(&runner, &BatchRunner::BatchEnded, this, &QueueKeeper::BatchOver);
  connect(&runner, &BatchRunner::BatchStopped, this, &QueueKeeper::BatchOver);
}

void QueueKeeper::BatchStarting(const QList<VideoItem>& items) {
  if (!Owns()) return;
  left_.assign(items.begin(), items.end());
  Write();
}

void QueueKeeper::FilesAdded(const QList<VideoItem>& items) {
  if (!written_) return;
  left_.insert(left_.end(), items.begin(), items.end());
  Write();
}

// A file whose output is being written keeps the settings it started with,
// as its run does: its entry must still lead to that output after a crash.
void QueueKeeper::SettingsChanged(const VideoListModel& list) {
  if (!written_) return;
  for (VideoItem& item : left_)
    if (const int row = list.IndexOf(item.FileName); row >= 0 && item.PartialOutput.isEmpty())
      item.Settings = list.At(row).Settings;
  Write();
}

// The output about to be written is named before the encoder starts, so
// that a crash at any time after leaves it named, with the file the run
// created under its name: one line appended beside the queue file (a small
// write, not synced, which outlives a killed program). The list itself, a copy of every file left, is not written for
// it: its next write (at the file's end) names the output too.
void QueueKeeper::Planned(const JobPlan& plan) {
  if (!written_) return;
  for (VideoItem& item : left_)
    if (item.FileName == plan.File) {
      item.PartialOutput = plan.OutputPath;
      item.PartialOutputCreated = plan.OutputCreated;
    }
  QString error;
  if (!NoteWritingOutput(WritingFilePath(queuePath_), WritingNote{plan.File, plan.OutputPath, plan.OutputCreated},
                         &error) &&
      !failureSent_) {
    failureSent_ = true;
    emit WriteFailed(error);
  }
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

void QueueKeeper::WhenKept(std::function<void()> then) {
  if (settled_ >= asked_)
    then();
  else
    waiting_.emplace_back(asked_, std::move(then));
}

void QueueKeeper::Write() {
  asked_ = writer_.Write(left_);
  written_ = true;
}

void QueueKeeper::BatchOver() {
  left_.clear();
  if (written_) asked_ = writer_.Remove();
  written_ = false;
}
