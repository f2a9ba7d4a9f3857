#pragma once
// Reading back text that OneLine (log/OneLine.h) wrote as one line.

#include <QString>

// The text OneLine(text) was made from: \\ is a backslash; \n, \r, \t,
// \xHH and \uHHHH are the character; any other backslash stands for itself.
QString ReadOneLine(const QString& line);
