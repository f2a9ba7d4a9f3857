#pragma once
// The output a batch that never ended was writing, named by its queue file.

#include <QString>

#include "platform/OutputMarks.h"

// Removes path when it is a plain file (not a link, a folder or a device)
// that finished does not know as a completed output of this program. The
// queue file lets through only a name of the form of an output beside its
// source (IsOutputNameOf), so a file written by hand cannot have any other
// file removed; a completed output is marked, an unfinished one never is.
// True when the file was removed.
bool RemoveUnfinishedOutput(const QString& path, const OwnOutputTest& finished);
