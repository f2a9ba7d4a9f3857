#pragma once
// Writes that leave a file as it was or complete, for the state files
// (qv.ini, log.txt, the queue file ...). Each returns false and fills *error
// (naming the file) when the system refuses the write, a full disk included,
// or when the name holds anything but a regular file: a link is never
// written through, a FIFO never waited on (settings/StateFile.h).

#include <QByteArray>
#include <QString>

// Replaces the file's content with bytes, or creates the file, and syncs it to
// disk. The new text goes to a temporary file made for it, which then
// replaces the old one; a read-only file is left as it is. In a
// folder we may not create files in, an existing writable file is written in
// place, in an order that needs no more space than the new text, and the old
// text is put back when a write fails.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error);

// Adds bytes at the end of the file; a failed write cuts the file back to the
// size it had.
bool AppendFileSafely(const QString& path, const QByteArray& bytes, QString* error);

// The message of a refused write: the file's absolute path and the system's
// reason.
QString WriteErrorText(const QString& path, const QString& reason);
