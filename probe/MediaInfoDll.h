#pragma once
// Run-time binding of the MediaInfo library.

#include <QString>

// Loads the library from the given file (a name or a path) once and binds its
// entry points. False when it cannot be loaded or lacks an operation the
// probe needs.
bool LoadMediaInfo(const QString& libraryPath);
