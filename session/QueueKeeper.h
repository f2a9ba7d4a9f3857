#pragma once
// Keeps the queue file (queue/QueueFile.h) while a batch of the window runs:
// written when the batch starts, when files join it, when a file's output
// starts being written and when a file ends, with the files not finished
// yet; removed when the batch ends or is stopped. A program that goes away
// during the batch (a crash, a power cut, the window closed) leaves it
// behind for the next start. The file is written in the background: a slow
// disk never holds the window.
//
// The queue file has one owner: the program that holds its lock
// (QueueLockName) for its life. A keeper that could not take it keeps no
// file: another living window owns the queue, or the folder is read-only.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "model/VideoItem.h"
#include "platform/OwnerLock.h"
#include "queue/QueueFileWriter.h"

class BatchRunner;
class VideoListModel;
struct JobPlan;

class QueueKeeper : public QObject {
  Q_OBJECT
 public:
  // path: the queue file; lockPath: its lock.
  QueueKeeper(BatchRunner& runner, QString path, QString lockPath, QObject* parent = nullptr);

  // Takes the queue for the rest of this program's life; false when it
  // cannot, and OwnerProblem() says why. Until taken no file is kept.
  bool TakeOwnership() { return lock_.TryTake(); }
  bool Owns() const { return lock_.Held(); }
  QString OwnerProblem() const { return lock_.Path() + QStringLiteral(": ") + lock_.Problem(); }

  // The batch about to start, with each file's settings and cut range.
  void BatchStarting(const QList<VideoItem>& items);
  // Files that join the batch under way.
  void FilesAdded(const QList<VideoItem>& items);
  // The files left take the settings their lines in the list hold now (an
  // edit made during the batch).
  void SettingsChanged(const VideoListModel& list);
  // Calls then once the file on disk is as asked so far: at once when it is.
  void WhenKept(std::function<void()> then);

 signals:
  // The file could not be written, sent for the first such failure only;
  // the batch goes on.
  void WriteFailed(const QString& error);

 private:
  void Planned(const JobPlan& plan);
  void FileEnded(const QString& file);
  void Write();
  void BatchOver();

  QString queuePath_;
  OwnerLock lock_;
  QueueFileWriter writer_;
  std::vector<VideoItem> left_;  // the batch's files not yet finished
  bool written_ = false;         // only a file of this program's batch is removed
  bool failureSent_ = false;
  quint64 asked_ = 0, settled_ = 0;  // numbers of the writer's calls
  std::vector<std::pair<quint64, std::function<void()>>> waiting_;  // of WhenKept
};
