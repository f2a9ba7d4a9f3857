#include <QFile>
#include <QStringDecoder>

#include "i18n/LanguageTable.h"

QStringList DecodeLanguageFile(const QByteArray& bytes) {
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  if (bytes.startsWith("\xFF\xFE"))
    encoding = QStringConverter::Utf16LE;
  else if (bytes.startsWith("\xFE\xFF"))
    encoding = QStringConverter::Utf16BE;
  // The decoder drops the byte-order mark it was chosen by.
  QStringDecoder decoder(encoding);
  const QString text = decoder.decode(bytes);

  QStringList lines;
  qsizetype begin = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(begin, i - begin));
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    begin = i + 1;
  }
  // A last line without its line break still counts; a final break adds none.
  if (begin < text.size()) lines.append(text.mid(begin));
  return lines;
}

bool ReadLanguageFile(const QString& path, QStringList* lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  *lines = DecodeLanguageFile(bytes);
  return true;
}
