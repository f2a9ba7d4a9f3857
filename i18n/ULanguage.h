#pragma once
// Language files: the table of interface texts, the built-in English table
// and the list of languages found in languages/.

#include <QString>
#include <QStringList>
#include <functional>

struct LanguageTable {
  QStringList Texts;
  int GeneralStart = 0;
  int ClistStart = 0;
  int SpanelStart = 0;
  int VcpanelStart = 0;
  int OpensaveStart = 0;
  // Texts a complete language file holds.
  static constexpr int kCompleteCount = 79;
};

// Shown when a language file does not give a complete table.
using LanguageErrorSink = std::function<void(const QString& message)>;

// Fills the table from a language file, or with the built-in English table
// when the path is empty or no file exists there. A file that does not give
// exactly 79 texts reports the error message and loads the built-in table.
void LoadLanguageFile(LanguageTable& table, const QString& path, const LanguageErrorSink& onError);
void ParseLanguageSections(LanguageTable& table, const QStringList& lines);
QString SplitKeyValue(const QString& line);
void LoadDefaultLanguage(LanguageTable& table);

struct LanguageEntry {
  QString Name;      // the language name written in the file
  QString FileName;  // the file's name without folder; empty for English
};
// "English" first, then one entry per language file of the folder.
QList<LanguageEntry> ListLanguages(const QString& languagesDir);
