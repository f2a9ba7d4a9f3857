#pragma once
// What a headless run is writing, for the case it is killed: a record of its
// own in the state folder, a line for each output as the run takes its name
// (queue/WritingNotes.h), which is also the run's lock (platform/OwnerLock.h),
// held for the run's life. A run that ends removes its record; the outputs of
// a run killed outright are removed by the next start, headless or the
// window's, which finds the record's lock free.

#include <QString>
#include <QStringList>

#include "platform/OutputMarks.h"
#include "platform/OwnerLock.h"
#include "queue/WritingNotes.h"

class RunRecord {
 public:
  // A record of this run in stateDir (ending with "/").
  explicit RunRecord(const QString& stateDir);
  // The run has ended: its outputs are finished or removed.
  ~RunRecord() { lock_.Remove(); }
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // False when no record could be made (a state folder that may not be
  // written); Problem() says why.
  bool Kept() const { return lock_.Held(); }
  QString Problem() const { return lock_.Path() + QStringLiteral(": ") + lock_.Problem(); }
  // False and *error when the line could not be added.
  bool Note(const WritingNote& note, QString* error) const;

 private:
  OwnerLock lock_;
};

// Removes what the records in stateDir of runs no longer running name (only
// the files those runs created, and never a finished output), then those
// records. The log lines of what was removed or left.
QStringList ClearEndedRuns(const QString& stateDir, const OutputMarks& marks);
