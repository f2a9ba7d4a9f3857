/*
 * Writes text on one line in a single pass, escaping control characters and doubling a backslash
 * only where a reader would take it for an escape.
 */
#include "log/OneLine.h"

namespace {

QString Escape(QChar c) {
  switch (c.unicode()) {
    case u'\n':
      return QStringLiteral("\\n");
    case u'\r':
      return QStringLiteral("\\r");
    case u'\t':
      return QStringLiteral("\\t");
    default:
      break;
  }
  // Escape (U+001B) becomes \x1b. Of the characters OneLineEscapes accepts, only U+2028 and U+2029
  // get the four-digit form.
  if (c.unicode() < 0x100) return QStringLiteral("\\x%1").arg(static_cast<uint>(c.unicode()), 2, 16, QLatin1Char('0'));
  return QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
}

// Whether a backslash before c would be read as the start of an escape.
bool StartsEscape(QChar c) {
  static const QString letters = QStringLiteral("\\nrtxu");
  // An escaped character counts too, because its own escape begins with a backslash.
  return letters.contains(c) || OneLineEscapes(c);
}

}  // namespace

bool OneLineEscapes(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

QString OneLine(const QString& text) {
  QString line;
  line.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // "C:\new" gets a doubled backslash, "C:\Data" stays as it is, and so does a backslash at the
    // end.
    if (OneLineEscapes(c))
      line += Escape(c);
    else if (c == QLatin1Char('\\') && i + 1 < text.size() && StartsEscape(text.at(i + 1)))
      line += QStringLiteral("\\\\");
    else
      line += c;
  }
  return line;
}
