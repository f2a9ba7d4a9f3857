/*
 * Gives the language functions bodies that leave the table untouched and return an empty string or
 * an empty list.
 */
#include "i18n/ULanguage.h"

// Placeholder until this subsystem lands.
void LoadLanguageFile(LanguageTable&, const QString&, const LanguageErrorSink&) {}
void ParseLanguageSections(LanguageTable&, const QStringList&) {}
QString SplitKeyValue(const QString&) { return QString(); }
void LoadDefaultLanguage(LanguageTable&) {}
QList<LanguageEntry> ListLanguages(const QString&) { return {}; }
