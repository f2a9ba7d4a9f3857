#pragma once
// The "hh:mm:ss" texts of the cut range: checking, converting to and from
// the items' time of day, and deciding whether a range is the whole file.

#include <QString>
#include <optional>

// Hours, minutes and optional seconds of one day, ":"-separated, one or two
// digits each ("1:2:3", "00:01:30"). "::", "  :  :  " and "24:00:00" are not.
bool IsValidTime(const QString& text);

// The time of a valid text as a fraction of a day; empty when not valid.
std::optional<double> TimeOfDayFromText(const QString& text);

// A fraction of a day as "hh:mm:ss", the form the cut window's edits take.
QString TimeTextFromDay(double fraction);

// A cut window edit's text with each unfilled place (a blank) read as "0".
QString BlanksAsZeros(const QString& editText);

// True when start and stop (blanks already read as "0") choose less than the
// whole file, that is start is not "00:00:00" or stop is not its length.
bool CutRangeDiffersFromWhole(const QString& start, const QString& stop, const QString& videoLength);
