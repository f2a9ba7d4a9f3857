/*
 * Estimates how far a batch is and how long it still needs, and words both for display. No state
 * is kept here: BatchRunner passes its position, the running file's fraction and the elapsed time
 * with each encoder report. A negative time means unknown, and ProgressText then shows the percent
 * alone.
 */
#include "encode/BatchProgress.h"

#include <algorithm>
#include <cmath>

#include "i18n/NamedTexts.h"

namespace {

// "42 s", "3 min 10 s", "2 h 5 min".
QString DurationText(double seconds) {
  // Rounded before it is split, so 59.6 gives "1 min 0 s", not "60 s".
  const long long whole = std::llround(seconds);
  const long long hours = whole / 3600, minutes = whole % 3600 / 60, rest = whole % 60;
  if (hours > 0) return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
  if (minutes > 0) return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
  return QStringLiteral("%1 s").arg(rest);
}

// Whole percent, never rounded up: a file at 99.9 % is not shown done.
int WholePercent(double percent) { return static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0))); }

}  // namespace

double BatchSecondsLeft(const BatchPosition& at, double fractionDone, double elapsedSeconds) {
  if (fractionDone <= 0 || elapsedSeconds <= 0) return -1;
  const double fileTotal = elapsedSeconds / fractionDone;
  // A sample, at 0 of 0, also ends here.
  if (at.Number >= at.Count) return fileTotal - elapsedSeconds;
  if (at.FileSeconds <= 0) return -1;
  // A 100 s file half done after 20 s takes 40 s, so 0.4 per media second; 200 s of later files
  // make 20 + 80 = 100 s left.
  const double perMediaSecond = fileTotal / at.FileSeconds;
  return fileTotal - elapsedSeconds + at.LaterSeconds * perMediaSecond;
}

double BatchFractionDone(const BatchPosition& at, double fileFraction) {
  const double file = std::clamp(fileFraction, 0.0, 1.0);
  if (at.Count <= 1) return file;
  if (at.FileSeconds > 0)
    return (at.EarlierSeconds + file * at.FileSeconds) / (at.EarlierSeconds + at.FileSeconds + at.LaterSeconds);
  // File 2 of 4, half done: (1 + 0.5) / 4 = 0.375.
  return (at.Number - 1 + file) / at.Count;
}

QString BatchPositionText(const BatchPosition& at) {
  if (at.Count <= 1) return at.FileName;
  // The name goes in last, so a "%1" inside it is not replaced.
  return NamedText("progress.file-of-batch").arg(at.Number).arg(at.Count).arg(at.FileName);
}

QString ProgressText(double filePercent, double secondsLeft, bool severalFiles) {
  const int percent = WholePercent(filePercent);
  const QString done =
      severalFiles ? NamedText("progress.file-percent").arg(percent) : QStringLiteral("%1 %").arg(percent);
  if (secondsLeft < 0) return done;
  return NamedText(severalFiles ? "progress.batch-time-left" : "progress.time-left").arg(done, DurationText(secondsLeft));
}

QString ProgressTitle(double done, const QString& title) {
  return QStringLiteral("%1 % \u2014 ").arg(WholePercent(done * 100)) + title;
}
