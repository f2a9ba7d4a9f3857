#pragma once
// Run-time binding of the MediaInfo library.

#include <QString>

// Loads the library from the given file (a name or a path) once and binds its
// entry points. False when it cannot be loaded or lacks an operation the
// probe needs; such a library is released again, so a later call may load
// another file.
bool LoadMediaInfo(const QString& libraryPath);

// The operations the probe uses, over an opaque handle. Before a successful
// LoadMediaInfo, New() gives a null handle and the others do nothing (Get
// gives the empty text).
namespace MediaInfoDll {

using Handle = void*;

enum StreamKind { General = 0, Video = 1, Audio = 2, Text = 3 };

Handle New();
// Parses the file; false when it could not be opened (missing, or not
// readable by us). A file opened in a format the library does not know is
// opened, and reads as empty.
bool Open(Handle handle, const QString& path);
// The text value of a parameter looked up by name; empty when absent.
QString Get(Handle handle, StreamKind kind, int streamNumber, const QString& parameter);
// Sets one of the handle's own options before Open (a "File_" one, such as
// File_ParseSpeed: the plain names set the library's defaults for every
// handle made after). False when the library lacks the call.
bool Option(Handle handle, const QString& name, const QString& value);
void Close(Handle handle);
void Delete(Handle handle);

}  // namespace MediaInfoDll
