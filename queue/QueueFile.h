#pragma once
// The conversion list on disk while a batch runs: each file with the
// settings it converts with and its cut range, so a crash or a power cut
// does not lose the list. The text is JSON; a later start reads it back.

#include <QByteArray>
#include <QString>
#include <vector>

#include "model/VideoItem.h"

// The file's name in the settings folder, beside qv.ini.
QString QueueFileName();

QByteArray QueueFileText(const std::vector<VideoItem>& items);

// The files of a queue text. An entry without a file name, or with a cut
// range that is not two whole numbers of seconds, is left out; a setting
// that is missing or of another type keeps its default. A text that is no
// queue file gives no files.
std::vector<VideoItem> ReadQueueFileText(const QByteArray& text);

// The file at path written safely (settings/SafeWrite.h); false and *error
// when the system refuses.
bool WriteQueueFile(const QString& path, const std::vector<VideoItem>& items, QString* error);
// The files of the queue file at path; none when it is missing or unreadable.
std::vector<VideoItem> ReadQueueFile(const QString& path);
