#include "log/ActivityLog.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include "log/OneLine.h"
#include "settings/SafeWrite.h"

namespace {

// Each entry one line, whatever a file name or an encoder's message in it
// holds: a line of its own could be read as a record by whatever else reads
// the file.
QByteArray FileText(const QStringList& lines, qsizetype from) {
  QByteArray bytes;
  for (qsizetype i = from; i < lines.size(); ++i) {
    bytes += OneLine(lines.at(i)).toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

void ActivityLog::Clear() {
  lines_.clear();
  savedPath_.clear();
  savedLines_ = 0;
}

bool ActivityLog::SaveToFile(const QString& path, QString* error) {
  const bool continues = savedPath_ == path;
  // Moved once per log, before its first lines: another process writing
  // meanwhile reopens the file by its name at its next save and writes to
  // the new one. Two that move at once lose only the older log.
  if (!continues && QFileInfo(path).size() > kKeptBytes) {
    QFile::remove(OldLogPath(path));
    QFile::rename(path, OldLogPath(path));
  }
  if (!AppendFileSafely(path, FileText(lines_, continues ? savedLines_ : 0), error)) return false;
  savedPath_ = path;
  savedLines_ = lines_.size();
  return true;
}

QString OldLogPath(const QString& path) {
  const QFileInfo file(path);
  return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".old.") + file.suffix();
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

namespace {

// [*start, *end) of the first run of "t" outside quoted text; false when the
// format has none. A quote mark opens or closes quoted text; two of them are
// a literal quote and leave the state as it was.
bool FindTimeZone(const QString& format, qsizetype* start, qsizetype* end) {
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format.at(i) == QLatin1Char('\'')) {
      quoted = !quoted;
    } else if (!quoted && format.at(i) == QLatin1Char('t')) {
      *start = i;
      *end = i;
      while (*end < format.size() && format.at(*end) == QLatin1Char('t')) ++*end;
      return true;
    }
  }
  return false;
}

bool IsBlank(QChar c) { return c.isSpace(); }

// Blanks and the commas of several scripts that join a zone to the time.
bool IsJoint(QChar c) {
  return IsBlank(c) || c == QLatin1Char(',') || c == QChar(0x060C) || c == QChar(0xFF0C);
}

bool IsBracketPair(QChar open, QChar close) {
  static const QString opens = QStringLiteral(u"([\uFF08"), closes = QStringLiteral(u")]\uFF09");
  const qsizetype index = opens.indexOf(open);
  return index >= 0 && closes.at(index) == close;
}

}  // namespace

QString WithoutTimeZone(const QString& format) {
  QString result = format;
  qsizetype start = 0, end = 0;
  while (FindTimeZone(result, &start, &end)) {
    qsizetype open = start, close = end;
    while (open > 0 && IsBlank(result.at(open - 1))) --open;
    while (close < result.size() && IsBlank(result.at(close))) ++close;
    if (open > 0 && close < result.size() && IsBracketPair(result.at(open - 1), result.at(close))) {
      start = open - 1;
      end = close + 1;
    }
    // The joint before the zone goes with it, or the one after a zone that
    // starts the format.
    if (!result.left(start).trimmed().isEmpty()) {
      while (start > 0 && IsJoint(result.at(start - 1))) --start;
    } else {
      while (end < result.size() && IsJoint(result.at(end))) ++end;
    }
    result.remove(start, end - start);
  }
  return result.trimmed();
}

QString LongTimeFormat() { return WithoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat)); }

QString TimeOfDay() { return QLocale::system().toString(QTime::currentTime(), LongTimeFormat()); }
