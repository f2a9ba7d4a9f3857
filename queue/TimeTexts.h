#pragma once
// The "hh:mm:ss" texts of the cut window: reading its edits, and deciding
// whether a range is the whole file.

#include <QString>

// A cut window edit's text with each unfilled place (a blank) read as "0".
QString BlanksAsZeros(const QString& editText);

// True when start and stop (blanks already read as "0") choose less than the
// whole file, that is start is not "00:00:00" or stop is not its length.
bool CutRangeDiffersFromWhole(const QString& start, const QString& stop, const QString& videoLength);
