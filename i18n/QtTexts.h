#pragma once
// Qt's own texts (the dialogs' buttons, the open dialog's labels) in the
// interface language, from the translations Qt ships (qtbase_de.qm and the
// like, Debian's qt6-translations-l10n).

#include <QLocale>
#include <QString>

// The locale of the language whose English name is name ("German", as the
// language files are named); the C locale when Qt knows no such language.
QLocale LocaleOfLanguage(const QString& name);

// Qt's texts in the language named languageName from now on, in place of the
// language used before; English when Qt has no translation for it.
// The texts of Qt's core classes (a process's or a file's error) stay English:
// the core writes them to log.txt.
void UseQtTexts(const QString& languageName);
