#include "encode/BatchProgress.h"

#include <cmath>

double BatchSecondsLeft(const BatchPosition& at, double fractionDone, double elapsedSeconds) {
  if (fractionDone <= 0 || elapsedSeconds <= 0 || at.FileSeconds <= 0) return -1;
  const double fileTotal = elapsedSeconds / fractionDone;
  const double perMediaSecond = fileTotal / at.FileSeconds;
  return fileTotal - elapsedSeconds + at.LaterSeconds * perMediaSecond;
}

QString BatchStatusText(const BatchPosition& at, double secondsLeft) {
  QString text = QStringLiteral("File %1 of %2: %3").arg(at.Number).arg(at.Count).arg(at.FileName);
  if (secondsLeft < 0) return text;
  const long long whole = std::llround(secondsLeft);
  const long long hours = whole / 3600, minutes = whole % 3600 / 60, seconds = whole % 60;
  QString left;
  if (hours > 0) left = QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
  else if (minutes > 0) left = QStringLiteral("%1 min %2 s").arg(minutes).arg(seconds);
  else left = QStringLiteral("%1 s").arg(seconds);
  return text + QStringLiteral(" - about ") + left + QStringLiteral(" left");
}
