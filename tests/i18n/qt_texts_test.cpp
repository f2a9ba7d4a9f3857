/*
 * Checks which locale a language name leads to and which of Qt's translations UseQtTexts then puts
 * in force. The translations belong to the whole application, so the cases of the second test
 * build on each other: each starts with what the one before installed. The last case is English,
 * which leaves Qt's source texts in place for later tests.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "i18n/QtTexts.h"
#include "tests/common/QtPrinters.h"

// Qt's own texts follow the interface language, but for those of Qt's core
// classes, which the core writes to log.txt in English.

TEST(QtTexts, TheLanguageFilesNameTheirLocale) {
  const struct {
    const char* name;
    QLocale::Language language;
  } cases[] = {
      {"German", QLocale::German},   {"hungarian", QLocale::Hungarian},
      {"English", QLocale::English}, {"Norwegian Bokmal", QLocale::NorwegianBokmal},
      {"Marked", QLocale::C},        {"", QLocale::C},
  };
  // Case does not matter and a name may hold a blank; an unknown or empty name gives the C locale.
  for (const auto& c : cases) EXPECT_EQ(LocaleOfLanguage(QString::fromUtf8(c.name)).language(), c.language) << c.name;
}

TEST(QtTexts, EachLanguageTakesThePlaceOfThePreviousOne) {
  // A function, so that the text is looked up anew after each UseQtTexts call.
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  const struct {
    const char* language;
    const char* cancel;
    const char* lookIn;
  } cases[] = {
      {"German", "Abbrechen", "Suchen in:"},
      {"Hungarian", "Mégse", "Keresés itt:"},
      {"Marked", "Cancel", "Look in:"},  // no such language: Qt's English
      {"German", "Abbrechen", "Suchen in:"},
      {"English", "Cancel", "Look in:"},
  };
  for (const auto& c : cases) {
    UseQtTexts(QString::fromUtf8(c.language));
    EXPECT_EQ(cancel(), QString::fromUtf8(c.cancel)) << c.language;
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn)) << c.language;
    for (const auto& [context, text] : {std::pair{"QProcess", "Process failed to start: %1"},
                                        std::pair{"QIODevice", "Permission denied"},
                                        std::pair{"QFileDevice", "No file engine available"}})
      EXPECT_EQ(QCoreApplication::translate(context, text), QString::fromUtf8(text)) << c.language << " " << context;
  }
}
