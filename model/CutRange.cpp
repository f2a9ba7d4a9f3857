/*
 * Checks a chosen range against the source's length and formats seconds as a clock time.
 */
#include "model/CutRange.h"

CutChoice ChooseCut(int startSeconds, int stopSeconds, int lengthSeconds) {
  // Tested first, so that 0 to 0 with an unknown length means the whole file, not a refusal.
  if (startSeconds == 0 && stopSeconds == lengthSeconds) return {};
  if (lengthSeconds > 0 && startSeconds >= lengthSeconds) return {true, std::nullopt, CutRefusal::StartNotBeforeEnd};
  if (stopSeconds <= startSeconds) return {true, std::nullopt, CutRefusal::StopNotAfterStart};
  return {false, CutRange{startSeconds, stopSeconds}};
}

QString TimeOfSeconds(int seconds) {
  const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // 3725 gives "01:02:05"; hours do not wrap at 24.
  return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}
