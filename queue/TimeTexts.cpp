#include "queue/TimeTexts.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;
}

std::optional<double> TimeOfDayFromText(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int hours = match.captured(1).toInt();
  const int minutes = match.captured(2).toInt();
  const int seconds = match.captured(3).toInt();  // 0 when absent
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return (hours * 3600 + minutes * 60 + seconds) / static_cast<double>(kSecondsPerDay);
}

bool IsValidTime(const QString& text) { return TimeOfDayFromText(text).has_value(); }

QString TimeTextFromDay(double fraction) {
  long seconds = std::lround(fraction * kSecondsPerDay);
  seconds = std::max(0L, std::min(seconds, static_cast<long>(kSecondsPerDay - 1)));
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BlanksAsZeros(const QString& editText) {
  QString text = editText;
  return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}

bool CutRangeDiffersFromWhole(const QString& start, const QString& stop, const QString& videoLength) {
  return start != QLatin1String("00:00:00") || stop != videoLength;
}
