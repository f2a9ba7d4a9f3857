/*
 * Turns a snapshot of a batch's work into a share done and a time left, then words them for
 * people. The two estimates and the text functions keep no state, so each call depends only on its
 * arguments. A negative time left means unknown, and ProgressText then leaves the time out.
 */
#include "encode/BatchProgress.h"

#include <algorithm>
#include <cmath>

#include "i18n/NamedTexts.h"

namespace {

// "42 s", "3 min 10 s", "2 h 5 min".
QString DurationText(double seconds) {
  // Rounded before it is split, so 59.7 gives "1 min 0 s" and not "60 s".
  const long long whole = std::llround(seconds);
  const long long hours = whole / 3600, minutes = whole % 3600 / 60, rest = whole % 60;
  if (hours > 0) return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
  if (minutes > 0) return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
  return QStringLiteral("%1 s").arg(rest);
}

// Whole percent, never rounded up: a file at 99.9 % is not shown done.
int WholePercent(double percent) { return static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0))); }

}  // namespace

double BatchSecondsLeft(const BatchWork& work) {
  double slowest = 0, perSecond = 0, mediaLeft = work.WaitingSeconds;
  bool lengthsKnown = work.LengthsKnown || work.Waiting == 0, speedKnown = false, allUnderWay = work.Waiting == 0;
  for (const RunningShare& run : work.Running) {
    const bool known = run.FileSeconds > 0;
    lengthsKnown = lengthsKnown && known;
    if (run.Fraction <= 0 || run.ElapsedSeconds <= 0) {
      // Just started: its work counts, its speed is not known yet.
      allUnderWay = false;
      mediaLeft += run.FileSeconds;
      continue;
    }
    speedKnown = true;
    // At a steady speed, 30 s for a fraction of 0.25 makes 120 s in total, so 90 s are left.
    const double total = run.ElapsedSeconds / run.Fraction;
    slowest = std::max(slowest, total - run.ElapsedSeconds);
    if (!known) continue;
    // Speeds add up because the files convert side by side: 600 media seconds in 120 s adds 5 per
    // second.
    perSecond += run.FileSeconds / total;
    mediaLeft += (1 - std::clamp(run.Fraction, 0.0, 1.0)) * run.FileSeconds;
  }
  if (!speedKnown) return -1;
  // Needs a speed from every running file, but no durations.
  if (allUnderWay) return slowest;
  if (!lengthsKnown || perSecond <= 0) return -1;
  return mediaLeft / perSecond;
}

double BatchFractionDone(const BatchWork& work) {
  double fractions = 0, doneSeconds = work.EndedSeconds, allSeconds = work.EndedSeconds + work.WaitingSeconds;
  bool lengthsKnown = work.LengthsKnown;
  for (const RunningShare& run : work.Running) {
    const double fraction = std::clamp(run.Fraction, 0.0, 1.0);
    fractions += fraction;
    doneSeconds += fraction * run.FileSeconds;
    allSeconds += run.FileSeconds;
    lengthsKnown = lengthsKnown && run.FileSeconds > 0;
  }
  // Also keeps a Count of 0 from reaching the division below.
  if (work.Count <= 1) return work.Running.empty() ? 0 : fractions / static_cast<double>(work.Running.size());
  if (lengthsKnown && allSeconds > 0) return doneSeconds / allSeconds;
  // With 2 of 5 files ended and two running at 0.5 and 0.25, this is 2.75 / 5 = 0.55.
  return std::min(1.0, (work.Ended + fractions) / work.Count);
}

QString BatchPositionText(const BatchPosition& at) {
  if (at.Count <= 1) return at.FileName;
  // The name goes in last, as a later arg() would replace a "%1" inside it.
  return NamedText("progress.file-of-batch").arg(at.Number).arg(at.Count).arg(at.FileName);
}

QString ProgressText(double filePercent, double secondsLeft, bool severalFiles) {
  const int percent = WholePercent(filePercent);
  const QString done =
      severalFiles ? NamedText("progress.file-percent").arg(percent) : QStringLiteral("%1 %").arg(percent);
  if (secondsLeft < 0) return done;
  return NamedText(severalFiles ? "progress.batch-time-left" : "progress.time-left").arg(done, DurationText(secondsLeft));
}

QString FilesTimeLeftText(double secondsLeft) {
  // Expects a known time: a negative one is not left out here.
  return NamedText("progress.files-time-left").arg(DurationText(secondsLeft));
}

QString ProgressTitle(double done, const QString& title, bool paused) {
  // The title is appended after arg(), so a "%1" in it stays as it is.
  const QString shown = QStringLiteral("%1 % \u2014 ").arg(WholePercent(done * 100)) + title;
  return paused ? NamedText("status.paused") + QStringLiteral(" \u2014 ") + shown : shown;
}
