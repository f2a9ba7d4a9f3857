#pragma once
// A queue file whose question was answered but which could not be removed
// (a read-only settings folder), remembered in the state folder so that it
// is not asked about at every start. The file is known by its device, inode,
// size and change time: a queue file written since is asked about as ever.

#include <QByteArray>
#include <QString>

// What tells this queue file from any other; empty when it is not there.
QByteArray QueueFileStamp(const QString& queuePath);

// Whether the queue file of stamp was answered at an earlier start.
bool WasAnswered(const QString& stateDir, const QByteArray& stamp);
// Remembers it (the latest only); false and *error when the state folder
// refuses.
bool RememberAnswered(const QString& stateDir, const QByteArray& stamp, QString* error);
