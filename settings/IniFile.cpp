#include "settings/IniFile.h"

#include <QFile>

namespace Ini {
namespace {

bool IsSectionLine(const QString& line, QString* name) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1Char('['))) return false;
  const int close = trimmed.indexOf(QLatin1Char(']'));
  if (close < 0) return false;
  if (name) *name = trimmed.mid(1, close - 1).trimmed();
  return true;
}

// The key of a "key=value" line, or a null text for other lines.
QString KeyOf(const QString& line) {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq <= 0) return QString();
  const QString key = line.left(eq).trimmed();
  return key.isEmpty() || key.startsWith(QLatin1Char(';')) ? QString() : key;
}

// [first, end) line range of the body of a section; first == -1 when absent.
void FindSection(const QStringList& lines, const QString& section, int* first, int* end) {
  *first = -1;
  *end = -1;
  for (int i = 0; i < lines.size(); ++i) {
    QString name;
    if (!IsSectionLine(lines.at(i), &name)) continue;
    if (*first >= 0) {
      *end = i;
      return;
    }
    if (name.compare(section, Qt::CaseInsensitive) == 0) *first = i + 1;
  }
  if (*first >= 0) *end = static_cast<int>(lines.size());
}

}  // namespace

QStringList SplitLines(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

QByteArray JoinLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

QString Lookup(const QStringList& lines, const QString& section, const QString& key) {
  int first = 0, end = 0;
  FindSection(lines, section, &first, &end);
  if (first < 0) return QString();
  for (int i = first; i < end; ++i) {
    const QString& line = lines.at(i);
    if (KeyOf(line).compare(key, Qt::CaseInsensitive) != 0) continue;
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                              (value.startsWith('\'') && value.endsWith('\''))))
      value = value.mid(1, value.size() - 2);
    return value.left(TIniFile::kMaxValueLength);
  }
  return QString();
}

QStringList Store(QStringList lines, const QString& section, const QString& key, const QString& value) {
  const QString entry = key + QLatin1Char('=') + value;
  int first = 0, end = 0;
  FindSection(lines, section, &first, &end);
  if (first < 0) {
    lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines.append(entry);
    return lines;
  }
  int lastEntry = first - 1;
  for (int i = first; i < end; ++i) {
    if (KeyOf(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0) {
      lines[i] = entry;
      return lines;
    }
    if (!lines.at(i).trimmed().isEmpty()) lastEntry = i;
  }
  lines.insert(lastEntry + 1, entry);
  return lines;
}

}  // namespace Ini

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly)) return defaultValue;
  const QString value = Ini::Lookup(Ini::SplitLines(file.readAll()), section, key);
  return value.isNull() ? defaultValue : value;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value, QString* error) {
  QStringList lines;
  QFile file(fileName_);
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("Cannot open \"%1\": %2").arg(fileName_, file.errorString());
      return false;
    }
    lines = Ini::SplitLines(file.readAll());
    file.close();
  }
  const QByteArray bytes = Ini::JoinLines(Ini::Store(lines, section, key, value));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
    if (error) *error = QStringLiteral("Cannot write \"%1\": %2").arg(fileName_, file.errorString());
    return false;
  }
  return true;
}
