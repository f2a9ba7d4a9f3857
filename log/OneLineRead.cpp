/*
 * Decodes in one pass from left to right, taking each escape whole, so a character it yields never
 * starts another escape: two backslashes and an "n" give a backslash and an "n", not a line feed.
 */
#include "log/OneLineRead.h"

namespace {

// The character written as `digits` hex digits at line[at], when they are all
// there and all hex.
bool HexAt(const QString& line, qsizetype at, int digits, char16_t* value) {
  if (at + digits > line.size()) return false;
  // Checked digit by digit because toUInt alone would skip leading blanks.
  for (qsizetype i = at; i < at + digits; ++i)
    if (!QStringLiteral("0123456789abcdefABCDEF").contains(line.at(i))) return false;
  *value = static_cast<char16_t>(QStringView(line).mid(at, digits).toUInt(nullptr, 16));
  return true;
}

}  // namespace

QString ReadOneLine(const QString& line) {
  QString text;
  text.reserve(line.size());
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c != QLatin1Char('\\') || i + 1 == line.size()) {
      text += c;
      continue;
    }
    const char16_t next = line.at(i + 1).unicode();
    char16_t value = 0;
    if (next == u'\\') {
      text += QLatin1Char('\\');
      ++i;
    } else if (next == u'n' || next == u'r' || next == u't') {
      text += QChar(next == u'n' ? u'\n' : next == u'r' ? u'\r' : u'\t');
      ++i;
    } else if (next == u'x' && HexAt(line, i + 2, 2, &value)) {
      text += QChar(value);
      // With the loop's own step this passes all four characters of \xHH.
      i += 3;
    } else if (next == u'u' && HexAt(line, i + 2, 4, &value)) {
      text += QChar(value);
      i += 5;
    } else {
      // Only the backslash is copied; the next character gets its own turn.
      text += c;
    }
  }
  return text;
}
