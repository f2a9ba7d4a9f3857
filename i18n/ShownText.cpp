/*
 * Prepares table texts for Qt controls, either as one text with line breaks or as a list of
 * choices.
 */
#include "i18n/ShownText.h"

QString ShownText(const QString& text) {
  QString shown = text;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (shown.at(i) == QLatin1Char('\r') && (i + 1 == shown.size() || shown.at(i + 1) != QLatin1Char('\n')))
      shown[i] = QLatin1Char('\n');
  return shown;
}

QStringList ShownChoices(const QString& text) {
  QStringList choices = text.split(QLatin1Char('\r'));
  // "A\rB\r" gives two choices; an empty text still gives one empty choice.
  if (choices.size() > 1 && choices.last().isEmpty()) choices.removeLast();
  return choices;
}
