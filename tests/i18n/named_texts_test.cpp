#include <gtest/gtest.h>

#include <QSet>

#include "i18n/LanguageTable.h"
#include "i18n/NamedTexts.h"
#include "tests/common/QtPrinters.h"
#include "tests/i18n/LanguageFiles.h"

// The texts added after the numbered sections of the language files: every
// one has an entry in each shipped language file, and a file written before
// they existed still loads and shows them in English.

TEST(NamedTexts, EveryShippedLanguageFileTranslatesEveryText) {
  QSet<QString> names;
  for (const NamedTextEntry& entry : NamedTextTable()) {
    EXPECT_FALSE(names.contains(QString::fromLatin1(entry.Name))) << entry.Name << " is named twice";
    names.insert(QString::fromLatin1(entry.Name));
  }
  for (const QString language : {"English", "German", "Hungarian"}) {
    SCOPED_TRACE(language.toStdString());
    LanguageTable table;
    ParseLanguageSections(table, DecodeLanguageFile(testlang::Shipped(language + ".txt")));
    const QList<QString> given = table.NamedTexts.keys();
    EXPECT_EQ(QSet<QString>(given.begin(), given.end()), names);
    // A "%1" the program fills in stays in every translation.
    for (const NamedTextEntry& entry : NamedTextTable())
      for (const char* place : {"%1", "%2", "%3"})
        EXPECT_EQ(table.NamedTexts.value(QString::fromLatin1(entry.Name)).contains(QLatin1String(place)),
                  QString::fromUtf8(entry.English).contains(QLatin1String(place)))
            << entry.Name << " " << place;
  }
  // The English file says what the table says.
  LanguageTable english;
  ParseLanguageSections(english, DecodeLanguageFile(testlang::Shipped("English.txt")));
  for (const NamedTextEntry& entry : NamedTextTable())
    EXPECT_EQ(english.NamedTexts.value(QString::fromLatin1(entry.Name)), QString::fromUtf8(entry.English)) << entry.Name;
}

TEST(NamedTexts, AFileWithoutThemLoadsAndShowsThemInEnglish) {
  const QStringList older = testlang::CompleteEnglish(QStringLiteral("Older"));
  QStringList newer = older;
  newer << QStringLiteral("[TEXTS]") << QStringLiteral("line.failed=fehlgeschlagen")
        << QStringLiteral("status.stop = Anhalten");
  for (const auto& [lines, failed, stop] :
       {std::tuple{older, "failed", "Stop"}, std::tuple{newer, "fehlgeschlagen", "Anhalten"}}) {
    LanguageTable table;
    ParseLanguageSections(table, lines);
    EXPECT_EQ(table.Texts.size(), LanguageTable::kCompleteCount);
    UseNamedTexts(table.NamedTexts);
    EXPECT_EQ(NamedText("line.failed"), QString::fromUtf8(failed));
    EXPECT_EQ(NamedText("status.stop").trimmed(), QString::fromUtf8(stop));
    EXPECT_EQ(NamedText("line.skipped"), QStringLiteral("skipped"));
  }
  UseNamedTexts({});
}
