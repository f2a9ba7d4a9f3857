/*
 * Joins the log's lines into one block of text and saves it in a single write, and supplies the
 * fixed opening lines and the clock text for entries. TimeOfDay formats with LongTimeFormat, so
 * its text carries no time zone either.
 */
#include "app/ActivityLog.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

bool ActivityLog::SaveToFile(const QString& path, QString* error) const {
  QByteArray bytes;
  for (const QString& line : lines_) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    // Both texts go in through one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    if (error) *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

QStringList LogBanner() {
  const QString rule = QStringLiteral(" -------------------------------------------");
  return {rule,
          QString(),
          QStringLiteral("             Quillvane 0.9.9.5"),
          QStringLiteral("                HCLI svn5020"),
          QStringLiteral("                MIDLL 0.7.60"),
          QString(),
          rule};
}

QString LongTimeFormat() {
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  // Qt's long format ends with the time zone ("t", "tt", ...): drop it and
  // the blank in front of it.
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
  return format.trimmed();
}

QString TimeOfDay() { return QLocale::system().toString(QTime::currentTime(), LongTimeFormat()); }
