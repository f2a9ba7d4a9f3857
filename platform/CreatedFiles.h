#pragma once
// Files created under a name that was free, and removed only while the name
// still holds the very file created: another file put there since (by the
// user, another program or a hand-written record) is never removed.

#include <QString>
#include <optional>

#include "model/CreatedFile.h"

// Creates an empty file at path unless any directory entry has that name (a
// dangling link included), in one step of the system's, so that of two runs
// choosing the same name only one gets it. None, and *error the system's
// errno, when it was not created.
std::optional<CreatedFile> CreateNewFile(const QString& path, int* error);

// Whether path names, without following a link, the regular file created.
bool IsCreatedFile(const QString& path, const CreatedFile& created);

// Removes path when it is the file created; true when it was removed.
bool RemoveCreatedFile(const QString& path, const CreatedFile& created);
