#pragma once
// Text that may hold anything (a file name, an encoder's message) written
// where each line is one record: log.txt, the headless run's messages and
// its results file.

#include <QString>

// The text as one line, each character that a line-based reader could take
// for a line end, or a terminal for a command, written visibly: C0 controls
// (tab included), DEL, C1 controls (U+0085 included) as \n, \r, \t or \xHH,
// and U+2028, U+2029 as \uHHHH. A backslash is written \\ only where it would
// otherwise start one of these escapes (before a backslash, "n", "r", "t",
// "x", "u" or an escaped character), so ordinary paths read as they are.
// Read back: \\ is a backslash; \n, \r, \t, \xHH, \uHHHH the character; any
// other backslash stands for itself.
QString OneLine(const QString& text);

// Whether OneLine writes c as an escape.
bool OneLineEscapes(QChar c);
