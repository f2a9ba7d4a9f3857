// A command line names a profile by its stable name, its English caption or
// its caption in the interface language: each of these must lead to its own
// profile in every shipped language, never to another one's.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "i18n/LanguageTable.h"
#include "i18n/ProfileByName.h"
#include "i18n/ProfileCaptions.h"
#include "settings/ProfileNames.h"
#include "tests/i18n/LanguageFiles.h"

TEST(ProfileNames, EveryFormNamesItsOwnProfileInEveryShippedLanguage) {
  const QRegularExpression stable(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
  const QStringList english = ProfileCaptions(LanguageTable());
  for (const QString language : {"English", "German", "Hungarian"}) {
    SCOPED_TRACE(language.toStdString());
    LanguageTable table;
    ParseLanguageSections(table, DecodeLanguageFile(testlang::Shipped(language + ".txt")));
    const QStringList local = ProfileCaptions(table);
    if (language != QLatin1String("English")) {
      EXPECT_FALSE(local == english);  // so the third form is a form of its own
    }
    for (int profile = 0; profile < Profiles::kProfileCount; ++profile) {
      const QString name = Profiles::StableName(profile);
      SCOPED_TRACE(name.toStdString());
      EXPECT_TRUE(stable.match(name).hasMatch());
      EXPECT_EQ(ProfileNamed(name.toUpper(), table), profile);
      EXPECT_EQ(ProfileNamed(english.at(profile), table), profile);
      EXPECT_EQ(ProfileNamed(local.at(profile).toLower(), table), profile);
    }
  }
  EXPECT_EQ(ProfileNamed(QStringLiteral("Allgemein 1080p"), LanguageTable()), -1);
  EXPECT_EQ(ProfileNamed(QString(), LanguageTable()), -1);
}
