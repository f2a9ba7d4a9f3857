#pragma once
// Reading HandBrakeCLI's progress from its standard output, where each status
// line ends with a carriage return:
//   Encoding: task 1 of 2, 73.50 % (184.74 fps, avg 166.38 fps, ETA 00h00m01s)
// The part in parentheses (missing in the first seconds of a task) is not
// read: its ETA is of the task, not of a file converted in two passes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct EncoderProgress {
  int Task = 0;
  int TaskCount = 0;
  double Percent = 0;  // of the current task

  // The share of the whole run, every task counting the same.
  double OverallPercent() const;
};

std::optional<EncoderProgress> ParseProgressLine(const QString& line);

// Removes the complete lines (ended by CR or LF) from the front of buffer and
// returns them; an unfinished line stays in the buffer.
QStringList TakeOutputLines(QByteArray* buffer);
