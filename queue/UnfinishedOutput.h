#pragma once
// The output a run that never ended was writing, named by a record it kept
// (the queue file, a headless run's record).

#include <QString>

#include "model/CreatedFile.h"
#include "platform/OutputMarks.h"

enum class UnfinishedRemoval {
  Removed,
  Gone,               // nothing under the name
  NotRecorded,        // the record does not say which file was created
  NotTheFileCreated,  // another file under the name, or the mark is missing
  Finished,           // a finished output of this program
  Refused,            // the system refused the removal
};

// Removes path only while it is the very file the run created (a regular
// file, not a link, of the device and inode recorded, still carrying the
// being-written mark when the run gave it one) and finished does not know it
// as a completed output. A record cannot have any other file removed: one
// written by hand, by an earlier version, or naming a file put under the
// name since.
UnfinishedRemoval RemoveUnfinishedOutput(const QString& path, const CreatedFile& created, const OutputMarks& marks,
                                         const OwnOutputTest& finished);

// The log line of what became of it; empty when there is nothing to say.
QString UnfinishedOutputLogLine(const QString& path, UnfinishedRemoval removal);
