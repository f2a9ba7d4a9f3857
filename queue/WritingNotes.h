#pragma once
// The outputs a program is writing, a line each, appended as each run takes
// its output's name, so that a crash at any moment after leaves them named:
// beside the window's queue file, and in a record of each headless run.
// Each line also holds the file the run created under the name
// (CreatedFile), so that only that file is ever removed for it.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

#include "model/CreatedFile.h"

struct WritingNote {
  QString File;    // the source
  QString Output;  // the output being written
  CreatedFile Created;
};

// Appends note as a line to the record at path; false and *error when the
// system refuses.
bool NoteWritingOutput(const QString& path, const WritingNote& note, QString* error);

// The notes of a record's text; a line cut short by a crash is passed over.
std::vector<WritingNote> WritingNotesOf(const QByteArray& text);

// The file created as fields of a JSON object (a note, a queue entry), and
// back. The numbers are text: a double would round an inode above 2^53.
void InsertCreatedFile(const CreatedFile& created, QJsonObject* object);
CreatedFile CreatedFileOf(const QJsonObject& object);
