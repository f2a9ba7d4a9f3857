#pragma once
// What a line of the conversion list says: the file's name and, during a
// batch, where the file stands in it.

#include <QString>

enum class LineState { Listed, Waiting, Converting, Done, Failed, Skipped };

// "clip.mkv", "clip.mkv — converting 42%"; percent < 0 while not known.
QString ListLineText(const QString& fileName, LineState state, int percent = -1);

// The widest text the line of this file can show, for the list's width.
QString WidestListLineText(const QString& fileName);
