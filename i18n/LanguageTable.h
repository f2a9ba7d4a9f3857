#pragma once
// Language files: the table of interface texts, the built-in English table
// and the list of languages found in languages/.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct LanguageTable {
  QStringList Texts;
  // Index of each section's first text; kept from the previous load when a
  // file lacks the header.
  int GeneralStart = 0;
  int ClistStart = 0;
  int SpanelStart = 0;
  int VcpanelStart = 0;
  int OpensaveStart = 0;
  // Texts a complete language file holds.
  static constexpr int kCompleteCount = 79;
  // The captions of the profiles after the custom one, from the section
  // "[PROFILES]" (up to the next header), in box order; an empty one keeps
  // the English caption. They are kept apart from Texts, so a file written
  // before that section existed still gives its 79 texts.
  QStringList ProfileTexts;
  // The texts of the section "[TEXTS]" by their names ("name=text"): the
  // ones added after the numbered sections (see NamedTexts.h). A file
  // without the section, or without a name, leaves that text English.
  QHash<QString, QString> NamedTexts;
};

// Text n of the section starting at start; nothing when that index lies
// outside the table (section headers in odd places can make it so).
std::optional<QString> TextAt(const LanguageTable& table, int start, int n);

// Shown when a language file does not give a complete table.
inline constexpr char kLanguageErrorMessage[] = "Error loading resources text file ! Default language is used.";
using LanguageErrorSink = std::function<void(const QString& message)>;

// Fills the table from a language file, or with the built-in English table
// when the path is empty or no file exists there. A file that cannot be read
// or does not give exactly 79 texts reports kLanguageErrorMessage and loads
// the built-in table.
void LoadLanguageFile(LanguageTable& table, const QString& path, const LanguageErrorSink& onError);
// Rebuilds the texts from a file's lines; the first line is skipped. No
// lines leave the table as it is.
void ParseLanguageSections(LanguageTable& table, const QStringList& lines);
// The value of a "key=value" line (the whole line without "="), every "|"
// turned into a carriage return.
QString SplitKeyValue(const QString& line);
void LoadDefaultLanguage(LanguageTable& table);
// The 84 lines of the built-in English table, as a file would hold them.
QStringList DefaultLanguageLines();

// The lines of a language file's bytes: UTF-8 unless a byte-order mark names
// UTF-16 LE/BE (or UTF-8); lines end with CR LF, LF or CR.
QStringList DecodeLanguageFile(const QByteArray& bytes);
// False when the file cannot be opened or read.
bool ReadLanguageFile(const QString& path, QStringList* lines);

struct LanguageEntry {
  QString Name;      // the language name written in the file
  QString FileName;  // the file's name without folder; empty for English
};
// The name a language file gives itself: the value of the line after
// "[Language]"; a file without lines is named by fileName without ".txt".
// Empty when the file names no language.
QString LanguageNameOf(const QStringList& lines, const QString& fileName);
// "English" first, then one entry per language file of the folder whose name
// is not yet listed (compared ignoring case), in the order the file system
// gives the files.
QList<LanguageEntry> ListLanguages(const QString& languagesDir);
