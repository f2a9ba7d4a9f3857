#include "probe/MediaValues.h"

#include <QLocale>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// If text contains one of the markers (tried in order), the text in front of
// the first one found and the text behind it.
bool SplitAtMarker(const QString& text, std::initializer_list<const char*> markers, QString* before, QString* after) {
  for (const char* marker : markers) {
    const QString m = QString::fromLatin1(marker);
    const int at = text.indexOf(m);
    if (at < 0) continue;
    *before = text.left(at);
    *after = text.mid(at + m.size());
    return true;
  }
  return false;
}


// A number written with "." as decimal mark, read in the user's number format
// whichever decimal separator that uses.
bool ReadDecimal(const QString& text, double* value) {
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
  bool ok = false;
  *value = locale.toDouble(text, &ok);
  if (!ok && text.contains(QLatin1Char('.')))
    *value = locale.toDouble(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')), &ok);
  return ok;
}

// A computed number of kilobits in the user's number format.
QString KilobitText(double kilobits) {
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale.toString(kilobits, 'g', 15);
}

}  // namespace

QString RemoveBlanks(const QString& text) { return QString(text).remove(QLatin1Char(' ')); }

DurationParts ParseDurationText(const QString& text) {
  DurationParts parts;
  QString rest = RemoveBlanks(text);
  QString before, after;
  if (SplitAtMarker(rest, {"h"}, &before, &after)) {
    parts.Hours = before;
    rest = after;
  }
  // "min" is tried before "mn": neither contains the other.
  if (SplitAtMarker(rest, {"min", "mn"}, &before, &after)) {
    parts.Minutes = before;
    rest = after;
  }
  // Milliseconds go before the seconds are looked for, so the "s" of "ms" is
  // never taken for the seconds marker.
  if (SplitAtMarker(rest, {"ms"}, &before, &after)) rest = before;
  if (SplitAtMarker(rest, {"s"}, &before, &after)) parts.Seconds = before;
  return parts;
}

int LengthSeconds(const DurationParts& parts) {
  // Wide enough for any parts a broken file may give, then kept in range.
  const qint64 seconds = 3600LL * NumberOrZero(parts.Hours) + 60LL * NumberOrZero(parts.Minutes) + NumberOrZero(parts.Seconds);
  return static_cast<int>(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max()));
}

QString NormalizeBitrateText(const QString& text) {
  QString result = text;
  QString before, after;
  if (SplitAtMarker(result, {"Kbps", "kb/s"}, &before, &after)) result = RemoveBlanks(before);
  double number = 0;
  if (SplitAtMarker(result, {"Mbps", "Mb/s"}, &before, &after))
    return ReadDecimal(RemoveBlanks(before), &number) ? KilobitText(number * 1000) : result;
  // Kilobits and megabits are taken by now, so these are bits; another
  // prefix ("2 Gb/s") leaves no number in front and the text stays.
  if (SplitAtMarker(result, {"bps", "b/s"}, &before, &after))
    return ReadDecimal(RemoveBlanks(before), &number) ? KilobitText(number / 1000) : result;
  return result;
}

QString FrameRateFor(const QString& frameRate) {
  static const std::pair<const char*, const char*> kRates[] = {
      {"5.000", "5"},       {"10.000", "10"}, {"12.000", "12"},    {"15.001", "15"},
      {"23.976", "23.976"}, {"24.000", "24"}, {"25.000", "25"},    {"29.970", "29.97"},
      {"30.000", "30"},     {"50.000", "50"}, {"59.940", "59.94"}, {"60.000", "60"}};
  for (const auto& [rate, value] : kRates)
    if (frameRate == QLatin1String(rate)) return QString::fromLatin1(value);
  return QString();
}

QString ExtractParenthesized(const QString& text) {
  const int open = text.indexOf(QLatin1Char('('));  // -1 when absent, as if just in front of the text
  const int close = text.indexOf(QLatin1Char(')'));
  const int count = close - open - 1;  // negative when ")" is missing or stands first
  return count < 0 ? QString() : text.mid(open + 1, count);
}

int NumberOrZero(const QString& text) { return text.toInt(); }
