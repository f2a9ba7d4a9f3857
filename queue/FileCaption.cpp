#include "queue/FileCaption.h"

#include <QFileInfo>

#include "i18n/NamedTexts.h"

namespace {
bool IsBreakChar(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t'); }
}  // namespace

QString WrapAtBreakChars(const QString& text, int maxLine) {
  QString result;
  const int n = static_cast<int>(text.size());
  int lineStart = 0;
  while (n - lineStart > maxLine) {
    // The last break that keeps the line within maxLine, else the first one
    // after it; a break char at the very end leaves nothing to wrap.
    int cut = -1;
    for (int p = lineStart; p < n - 1; ++p) {
      if (!IsBreakChar(text.at(p))) continue;
      if (p - lineStart + 1 <= maxLine) {
        cut = p;
      } else {
        if (cut < 0) cut = p;
        break;
      }
    }
    if (cut < 0) break;
    result += text.mid(lineStart, cut - lineStart + 1) + QStringLiteral("\r\n");
    lineStart = cut + 1;
  }
  return result + text.mid(lineStart);
}

QString SelectedFileCaption(const QString& path) {
  return NamedText("cut.file").arg(WrapAtBreakChars(QFileInfo(path).fileName(), 40));
}
