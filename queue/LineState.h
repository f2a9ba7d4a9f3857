#pragma once
// What a line of the conversion list says: the file's name and, during a
// batch, where the file stands in it.

#include <QString>

enum class LineState { Listed, Waiting, Converting, Done, Failed, Skipped };

// "clip.mkv", "clip.mkv — converting 42%", "clip.mkv — failed: no video
// track"; percent < 0 while not known; a reason only on a failed line.
QString ListLineText(const QString& fileName, LineState state, int percent = -1, const QString& reason = QString());

// The widest text the line of this file shows without a failure's reason,
// for the list's width when the file is added.
QString WidestListLineText(const QString& fileName);
