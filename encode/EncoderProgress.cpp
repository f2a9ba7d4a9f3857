#include "encode/EncoderProgress.h"

#include <QRegularExpression>

double EncoderProgress::OverallPercent() const {
  if (TaskCount <= 0) return Percent;
  return ((Task - 1) * 100.0 + Percent) / TaskCount;
}

QString EncoderProgress::Text() const {
  QString text = QStringLiteral("Task %1 of %2: %3 %").arg(Task).arg(TaskCount).arg(Percent, 0, 'f', 2);
  if (!Fps.isEmpty()) text += QStringLiteral("  %1 fps").arg(Fps);
  if (!Eta.isEmpty()) text += QStringLiteral("  ETA ") + Eta;
  return text;
}

std::optional<EncoderProgress> ParseProgressLine(const QString& line) {
  static const QRegularExpression pattern(QStringLiteral(
      "^Encoding: task (\\d+) of (\\d+), (\\d+(?:\\.\\d+)?) %"
      "(?: \\((\\d+(?:\\.\\d+)?) fps, avg \\d+(?:\\.\\d+)? fps, ETA (\\d+h\\d+m\\d+s)\\))?"));
  const QRegularExpressionMatch match = pattern.match(line.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  EncoderProgress progress;
  progress.Task = match.captured(1).toInt();
  progress.TaskCount = match.captured(2).toInt();
  progress.Percent = match.captured(3).toDouble();
  progress.Fps = match.captured(4);
  progress.Eta = match.captured(5);
  return progress;
}

QStringList TakeOutputLines(QByteArray* buffer) {
  QStringList lines;
  int start = 0;
  for (int i = 0; i < buffer->size(); ++i) {
    const char c = buffer->at(i);
    if (c != '\r' && c != '\n') continue;
    if (i > start) lines << QString::fromUtf8(buffer->mid(start, i - start));
    start = i + 1;
  }
  buffer->remove(0, start);
  return lines;
}
