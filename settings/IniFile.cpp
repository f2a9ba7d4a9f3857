#include "settings/IniFile.h"

#include <QList>
#include <QRegularExpression>

#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace Ini {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QByteArray kLineEnd("\r\n");

// One line of the file: its text and the line end it had ("\r\n", "\n", a
// lone "\r", or nothing on a last line without one), so untouched lines are
// written back exactly as read. Only a line with no end needs one before a
// line can follow it.
struct Line {
  QByteArray text;
  QByteArray end;
};

// The lines of the file, and the byte-order marks it starts with, which are
// no line's text and are written back in front of the first line.
struct Lines {
  QByteArray marks;
  QList<Line> lines;
};

Lines SplitLines(const QByteArray& bytes) {
  Lines split;
  qsizetype start = 0;
  while (bytes.mid(start, kByteOrderMark.size()) == kByteOrderMark) start += kByteOrderMark.size();
  split.marks = bytes.left(start);
  while (start < bytes.size()) {
    qsizetype textEnd = start;
    while (textEnd < bytes.size() && bytes.at(textEnd) != '\r' && bytes.at(textEnd) != '\n') ++textEnd;
    qsizetype stop = textEnd;
    if (stop < bytes.size()) stop += bytes.mid(stop, 2) == kLineEnd ? 2 : 1;
    split.lines.append({bytes.mid(start, textEnd - start), bytes.mid(textEnd, stop - textEnd)});
    start = stop;
  }
  return split;
}

QByteArray Join(const Lines& split) {
  QByteArray bytes = split.marks;
  for (const Line& line : split.lines) bytes += line.text + line.end;
  return bytes;
}

bool IsSectionLine(const QByteArray& line, QString* name) {
  const QString trimmed = QString::fromUtf8(line).trimmed();
  if (!trimmed.startsWith(QLatin1Char('['))) return false;
  const int close = trimmed.indexOf(QLatin1Char(']'));
  if (close < 0) return false;
  *name = trimmed.mid(1, close - 1).trimmed();
  return true;
}

// The key of a "key=value" line, or a null text for other lines.
QString KeyOf(const QByteArray& line) {
  const QString text = QString::fromUtf8(line);
  const int eq = text.indexOf(QLatin1Char('='));
  if (eq <= 0) return QString();
  const QString key = text.left(eq).trimmed();
  return key.isEmpty() || key.startsWith(QLatin1Char(';')) ? QString() : key;
}

bool IsKey(const QByteArray& line, const QString& key) {
  const QString found = KeyOf(line);
  return !found.isNull() && found.compare(key, Qt::CaseInsensitive) == 0;
}

// [*first, *end): the lines of the first section of that name, after its
// header line; *first is -1 when there is no such section.
void FindSection(const QList<Line>& lines, const QString& section, qsizetype* first, qsizetype* end) {
  *first = -1;
  *end = lines.size();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString name;
    if (!IsSectionLine(lines.at(i).text, &name)) continue;
    if (*first >= 0) {
      *end = i;
      return;
    }
    if (name.compare(section, Qt::CaseInsensitive) == 0) *first = i + 1;
  }
}

}  // namespace

QByteArray JoinLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + kLineEnd;
  return bytes;
}

std::optional<QString> Lookup(const QByteArray& text, const QString& section, const QString& key) {
  const QList<Line> lines = SplitLines(text).lines;
  qsizetype first = 0, end = 0;
  FindSection(lines, section, &first, &end);
  if (first < 0) return std::nullopt;
  for (qsizetype i = first; i < end; ++i) {
    if (!IsKey(lines.at(i).text, key)) continue;
    const QString line = QString::fromUtf8(lines.at(i).text);
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                              (value.startsWith('\'') && value.endsWith('\''))))
      value = value.mid(1, value.size() - 2);
    return value.left(IniFile::kMaxValueLength);
  }
  return std::nullopt;
}

QByteArray Store(const QByteArray& text, const QString& section, const QString& key, const QString& rawValue) {
  // A value is one line: a pasted line break would start a line of its own.
  const QString value = rawValue.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0);
  Lines split = SplitLines(text);
  QList<Line>& lines = split.lines;
  qsizetype first = 0, end = 0;
  FindSection(lines, section, &first, &end);
  if (first < 0) {
    if (!lines.isEmpty() && lines.last().end.isEmpty()) lines.last().end = kLineEnd;
    lines.append({(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), kLineEnd});
    lines.append({(key + QLatin1Char('=') + value).toUtf8(), kLineEnd});
    return Join(split);
  }
  qsizetype lastEntry = first - 1;  // the header when the section has no lines
  for (qsizetype i = first; i < end; ++i) {
    Line& line = lines[i];
    if (IsKey(line.text, key)) {
      // The key keeps the spelling it has in the file.
      line.text = (KeyOf(line.text) + QLatin1Char('=') + value).toUtf8();
      line.end = kLineEnd;
      return Join(split);
    }
    if (!QString::fromUtf8(line.text).trimmed().isEmpty()) lastEntry = i;
  }
  if (lines.at(lastEntry).end.isEmpty()) lines[lastEntry].end = kLineEnd;
  lines.insert(lastEntry + 1, {(key + QLatin1Char('=') + value).toUtf8(), kLineEnd});
  return Join(split);
}

}  // namespace Ini

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const StateFile::Reading file = StateFile::Read(fileName_, kLargestFile);
  if (!file.Bytes) return defaultValue;
  return Ini::Lookup(*file.Bytes, section, key).value_or(defaultValue);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value, QString* error) {
  const StateFile::Reading current = StateFile::Read(fileName_, kLargestFile);
  if (!current.Bytes && !current.Missing) {
    if (error) *error = WriteErrorText(fileName_, current.Problem);
    return false;
  }
  const QByteArray old = current.Bytes.value_or(QByteArray());
  // A write that changes nothing leaves the file alone: a batch shows each
  // file's settings on the panel, and every control stores its key.
  const QByteArray updated = Ini::Store(old, section, key, value);
  if (current.Bytes && updated == old) return true;
  return WriteFileSafely(fileName_, updated, error);
}
