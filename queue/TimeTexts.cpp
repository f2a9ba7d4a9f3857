/*
 * Works on the times as plain text: " 1: 2: 3" becomes "01:02:03", and ranges are compared as
 * strings.
 */
#include "queue/TimeTexts.h"

QString BlanksAsZeros(const QString& editText) {
  QString text = editText;
  return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}

bool CutRangeDiffersFromWhole(const QString& start, const QString& stop, const QString& videoLength) {
  return start != QLatin1String("00:00:00") || stop != videoLength;
}
