#pragma once
// Which interface language a start uses, and its texts: the stored "Lang"
// key when set and not the user's language, else the user's language.

#include <QString>
#include <QStringList>

#include "i18n/LanguageTable.h"

// "german" -> "German": lower case with each word's first letter capital.
QString TitleCase(const QString& text);

// The name of the interface language: the title-cased stored name when it is
// set and differs from userLanguage, else userLanguage.
QString InterfaceLanguageName(const QString& storedLang, const QString& userLanguage);

struct InterfaceLanguage {
  QString Name;            // chosen, whether or not a file of that name exists
  QStringList Names;       // of the languages found: "English" first
  QStringList FileNames;   // their files, in the same order ("" for English)
  LanguageTable Table;     // the texts: the chosen file's, else English
};

// Lists the files of languagesDir and loads the one named `name`; a file that
// does not load reports through onError and the English texts stay.
InterfaceLanguage LoadInterfaceLanguage(const QString& languagesDir, const QString& name,
                                        const LanguageErrorSink& onError);

// The 186 language names the audio and subtitle languages are chosen from.
const QStringList& TrackLanguageNames();
