/*
 * Chooses the interface language by name, loads its texts, and supplies the list of track
 * languages. Loading starts from the built-in English table and then replaces it if a listed
 * language has the chosen name. The track languages come from an embedded resource and do not
 * depend on that choice.
 */
#include "i18n/InterfaceLanguage.h"

#include <QFile>

QString TitleCase(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  // Only ASCII letters change, and only a space starts a new word, so "serbo-croatian" becomes
  // "Serbo-croatian".
  for (int i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z') && (i == 0 || result.at(i - 1) == QLatin1Char(' ')))
      result[i] = QChar(c.unicode() - 32);
  }
  return result;
}

// The comparison is case-sensitive and sees the stored name before it is title-cased.
QString InterfaceLanguageName(const QString& storedLang, const QString& userLanguage) {
  return !storedLang.isEmpty() && storedLang != userLanguage ? TitleCase(storedLang) : userLanguage;
}

InterfaceLanguage LoadInterfaceLanguage(const QString& languagesDir, const QString& name,
                                        const LanguageErrorSink& onError) {
  InterfaceLanguage language;
  language.Name = name;
  // The empty path loads the built-in table, which stays when no listed name matches.
  LoadLanguageFile(language.Table, QString(), onError);
  for (const LanguageEntry& entry : ListLanguages(languagesDir)) {
    language.Names << entry.Name;
    language.FileNames << entry.FileName;
  }
  // languagesDir must end with a separator, as the file name is simply appended. "English" has no
  // file name, so its path is the folder itself, which is not a file and gives the built-in table.
  for (int i = 0; i < language.Names.size(); ++i)
    if (language.Names.at(i) == name) LoadLanguageFile(language.Table, languagesDir + language.FileNames.at(i), onError);
  return language;
}

// Q_INIT_RESOURCE must be used outside any namespace, hence this separate function.
static void InitLanguageNames() { Q_INIT_RESOURCE(languages); }

// Read once and kept; if the resource does not open, the empty list is kept as well.
const QStringList& TrackLanguageNames() {
  static const QStringList names = [] {
    InitLanguageNames();
    QFile file(QStringLiteral(":/language-names.txt"));
    if (!file.open(QIODevice::ReadOnly)) return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }();
  return names;
}
