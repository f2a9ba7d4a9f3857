/*
 * Turns the encoder's raw output into progress values: TakeOutputLines cuts complete lines from a
 * buffer, ParseProgressLine reads one of them, and OverallPercent spreads the current task's
 * percentage over all tasks.
 */
#include "encode/EncoderProgress.h"

#include <QRegularExpression>

double EncoderProgress::OverallPercent() const {
  if (TaskCount <= 0) return Percent;
  // Task counts from 1: task 2 of 2 at 50 % gives (100 + 50) / 2 = 75.
  return ((Task - 1) * 100.0 + Percent) / TaskCount;
}

std::optional<EncoderProgress> ParseProgressLine(const QString& line) {
  static const QRegularExpression pattern(
      QStringLiteral("^Encoding: task (\\d+) of (\\d+), (\\d+(?:\\.\\d+)?) %"));
  const QRegularExpressionMatch match = pattern.match(line.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  EncoderProgress progress;
  progress.Task = match.captured(1).toInt();
  progress.TaskCount = match.captured(2).toInt();
  progress.Percent = match.captured(3).toDouble();
  return progress;
}

QStringList TakeOutputLines(QByteArray* buffer) {
  QStringList lines;
  int start = 0;
  for (int i = 0; i < buffer->size(); ++i) {
    const char c = buffer->at(i);
    if (c != '\r' && c != '\n') continue;
    // Empty lines are dropped, so CR followed by LF ends one line, not two.
    if (i > start) lines << QString::fromUtf8(buffer->mid(start, i - start));
    start = i + 1;
  }
  buffer->remove(0, start);
  return lines;
}
