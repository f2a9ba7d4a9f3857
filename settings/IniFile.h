#pragma once
// The settings file: an INI file read and written the way the Windows profile
// functions do it. Keys and sections are found ignoring case, a value is read
// up to 2047 characters, and a write changes only the line of its key (or
// adds the key, the section or the file) and is on disk when it returns.
// Lines end with CR LF; the text is UTF-8 without a byte-order mark.

#include <QString>
#include <QStringList>

class TIniFile {
 public:
  explicit TIniFile(const QString& fileName) : fileName_(fileName) {}

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

  // Returns false and fills *error (naming the file) when the system refuses
  // the write; the file is then unchanged.
  bool WriteString(const QString& section, const QString& key, const QString& value, QString* error);

  static constexpr int kMaxValueLength = 2047;

 private:
  QString fileName_;
};

// Pure helpers behind TIniFile, on the file's lines.
namespace Ini {
QStringList SplitLines(const QByteArray& bytes);
QByteArray JoinLines(const QStringList& lines);
// The value of key in section, or a null QString when absent.
QString Lookup(const QStringList& lines, const QString& section, const QString& key);
// The lines after writing key=value into section.
QStringList Store(QStringList lines, const QString& section, const QString& key, const QString& value);
}  // namespace Ini
