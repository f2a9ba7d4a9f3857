#include "session/RunRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "queue/UnfinishedOutput.h"

namespace {

const QString kPrefix = QStringLiteral("headless-"), kSuffix = QStringLiteral(".writing");

// The largest record read: a line is two paths and a few numbers.
constexpr qint64 kMaxRecordSize = 8 * 1024 * 1024;

// Unique to this run: a dead run's record under a reused process id would
// otherwise be taken for this one's.
QString RecordPath(const QString& stateDir) {
  return stateDir + kPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
         QString::number(QRandomGenerator::global()->generate(), 36) + kSuffix;
}

}  // namespace

RunRecord::RunRecord(const QString& stateDir) : lock_(RecordPath(stateDir)) { lock_.TryTake(); }

bool RunRecord::Note(const WritingNote& note, QString* error) const {
  return NoteWritingOutput(lock_.Path(), note, error);
}

QStringList ClearEndedRuns(const QString& stateDir, const OutputMarks& marks) {
  QStringList lines;
  const OwnOutputTest finished = marks.FinishedTest();
  const QStringList names = QDir(stateDir).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files);
  for (const QString& name : names) {
    // Taken only from a run that has ended, however it ended; a link or
    // anything but a regular file is never taken.
    OwnerLock ended(stateDir + name);
    if (OwnerLock::HeldElsewhere(ended.Path()) || !ended.TryTake()) continue;
    QFile record(ended.Path());
    if (record.open(QIODevice::ReadOnly))
      for (const WritingNote& note : WritingNotesOf(record.read(kMaxRecordSize))) {
        const UnfinishedRemoval removal = RemoveUnfinishedOutput(note.Output, note.Created, marks, finished);
        if (const QString line = UnfinishedOutputLogLine(note.Output, removal); !line.isEmpty()) lines << line;
      }
    ended.Remove();
  }
  return lines;
}
