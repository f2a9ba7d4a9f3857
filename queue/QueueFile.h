#pragma once
// The conversion list on disk while a batch runs: each file with the
// settings it converts with and its cut range, so a crash or a power cut
// does not lose the list. The text is JSON; a later start reads it back.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/VideoItem.h"

// The file's name in the settings folder, beside qv.ini.
QString QueueFileName();

// Beside the queue file, whose writes come at most once a second: the output
// each run takes (queue/WritingNotes.h), so that a crash at any moment after
// leaves it named. Removed with the queue file.
QString WritingFilePath(const QString& queuePath);

// Beside the queue file: the lock its owner, the one window that keeps the
// queue file, holds for its life (platform/OwnerLock.h). A queue file whose
// lock a living program holds is that program's, not a crash's.
QString QueueLockName();

// The largest queue file read. An entry takes about a kilobyte (two paths
// and the settings), so this holds some 8000 files, four times the list
// the benchmarks run; reading one this size takes a few tens of megabytes.
// A larger file is no queue file of ours, and is not read at all.
constexpr qint64 kMaxQueueFileSize = 8 * 1024 * 1024;

QByteArray QueueFileText(const std::vector<VideoItem>& items);

// What the entries of a queue file are checked against as they are read.
struct QueueFileRules {
  // Each setting's value when its qv.ini key is missing (LoadSettings of no
  // text): a setting that is missing, of another type or out of its range
  // takes it, as in qv.ini.
  FileSettings Missing;
  // Whether this machine's encoder offers what a profile needs. A profile
  // it lacks becomes the fallback profile, as the window does with qv.ini's.
  std::function<bool(int profile)> ProfileUsable;
  // Whether a source is there to convert.
  std::function<bool(const QString& path)> SourceExists;
};

struct QueueReading {
  std::vector<VideoItem> Items;
  // Each entry left out and each unfinished output not to be removed, with
  // why, for the log and the person asked.
  QStringList LeftOut;
  // Why the file gave nothing at all; empty when it could be read.
  QString Unreadable;
};

// The files of a queue text. An entry is left out when its file is not an
// absolute path to a file that is there, or its cut range is not a start
// before a stop within what the cut window can hold. An unfinished output
// ("writing", with the file created under it) is kept only when it has the
// form of an output of its source (IsOutputNameOf), beside it or in the
// output folder the entry's settings name.
QueueReading ReadQueueFileText(const QByteArray& text, const QueueFileRules& rules);

// The file at path written safely (settings/SafeWrite.h); false and *error
// when the system refuses.
bool WriteQueueFile(const QString& path, const std::vector<VideoItem>& items, QString* error);
// The files of the queue file at path, with the outputs its writing file
// names (the latest for a file); a file that cannot be read or is larger
// than kMaxQueueFileSize gives none, and says why.
QueueReading ReadQueueFile(const QString& path, const QueueFileRules& rules);
