#include "app/widgets/TimeEdit.h"

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("00:00:00; "));
  setAlignment(Qt::AlignCenter);
  SetText(EmptyText());
}

QString TimeEdit::Text() const {
  // With a blank character of ' ', the displayed text is exactly the masked
  // text with a blank in each unfilled place.
  QString text = displayText();
  text = text.leftJustified(8, QLatin1Char(' '), true);
  return text;
}

void TimeEdit::SetText(const QString& text) { setText(text); }
