#pragma once
// The settings file: an INI file read and written the way the Windows profile
// functions do it. Keys and sections are found ignoring case, a value is read
// up to 2047 characters, and a write changes only the line of its key (or
// adds the key, the section or the file) and is on disk when it returns.
// A line ends at CR LF, LF or a lone CR (old Macintosh files); lines we
// write end with CR LF. The text is UTF-8; a byte-order mark the file starts
// with is kept, and a new file gets none.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
 public:
  explicit IniFile(const QString& fileName) : fileName_(fileName) {}

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

  // Returns false and fills *error (naming the file) when the system refuses
  // the write; the file is then unchanged. A value already stored as it
  // would be written is not written again.
  bool WriteString(const QString& section, const QString& key, const QString& value, QString* error);

  static constexpr int kMaxValueLength = 2047;
  // A larger file is no settings file of ours: it is neither read nor
  // rewritten.
  static constexpr qint64 kLargestFile = 1024 * 1024;

 private:
  QString fileName_;
};

// Pure helpers behind IniFile, on the bytes of the file.
namespace Ini {
// The file text of these lines, each ended with CR LF.
QByteArray JoinLines(const QStringList& lines);
// The value of key in section; nothing when the key is absent. Surrounding
// blanks and one pair of enclosing quotes are dropped, as Windows does.
std::optional<QString> Lookup(const QByteArray& text, const QString& section, const QString& key);
// The file text after writing key=value into section: the key's line gets the
// new value, or the key is added at the end of the section, or the section at
// the end of the text. Every other line keeps its bytes. A value is written
// up to its first line break.
QByteArray Store(const QByteArray& text, const QString& section, const QString& key, const QString& value);
}  // namespace Ini
