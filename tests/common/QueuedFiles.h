#pragma once
// The files a queue file holds, as the program wrote them.

#include <QString>
#include <QStringList>

#include "queue/QueueFile.h"

// The entries of the queue file at path, every one taken as written.
QueueReading ReadQueueAsWritten(const QString& path);
// Their file names.
QStringList QueuedFiles(const QString& path);
