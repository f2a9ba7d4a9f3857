#pragma once
// Language files for the tests: built from the built-in table or marked so
// that every text names its own section and position.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "i18n/LanguageTable.h"
#include "tests/common/QtPrinters.h"

namespace testlang {

// A complete file with the built-in English texts: the built-in lines plus
// the list's caption, under the given language name.
inline QStringList CompleteEnglish(const QString& name = QStringLiteral("English")) {
  QStringList lines = DefaultLanguageLines();
  lines[0] = QStringLiteral("[Language]");
  lines[1] = QStringLiteral("0=") + name;
  lines.insert(lines.indexOf(QStringLiteral("[CLIST]")) + 1, QStringLiteral("0=Conversion List"));
  return lines;
}

// A complete file whose texts are "G0".."G7", "C0".."C7", "S0".."S52",
// "V0".."V3", "O0".."O2"; SPANEL 9 and 10 hold a "|".
inline QStringList Marked(const QString& name) {
  QStringList lines{QStringLiteral("[Language]"), QStringLiteral("0=") + name, QStringLiteral("1=XX"),
                    QStringLiteral("2=x")};
  const struct {
    const char* header;
    char mark;
    int count;
  } sections[] = {{"[GENERAL]", 'G', 8}, {"[CLIST]", 'C', 8}, {"[SPANEL]", 'S', 53}, {"[VCPANEL]", 'V', 4},
                  {"[OPENSAVE]", 'O', 3}};
  for (const auto& section : sections) {
    lines << QLatin1String(section.header);
    for (int n = 0; n < section.count; ++n)
      lines << QStringLiteral("%1=%2%1").arg(QString::number(n), QString(QLatin1Char(section.mark)));
  }
  lines.replace(lines.indexOf(QStringLiteral("9=S9")), QStringLiteral("9=S9a|S9b"));
  lines.replace(lines.indexOf(QStringLiteral("10=S10")), QStringLiteral("10=S10a|S10b"));
  return lines;
}

inline QByteArray Utf8(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8(); }

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The shipped file of that name in the source tree's languages/.
inline QByteArray Shipped(const QString& fileName) {
  QFile file(QStringLiteral(QV_SOURCE_DIR "/languages/") + fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace testlang

