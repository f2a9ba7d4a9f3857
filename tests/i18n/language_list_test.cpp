/*
 * Checks how a language's name is read from its file and how a folder of such files becomes a list
 * of languages. LanguageNameOf works on lines in memory, while ListLanguages runs on temporary
 * folders. English heads the list with an empty file name, whether or not the folder exists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "i18n/LanguageTable.h"
#include "tests/i18n/LanguageFiles.h"

namespace {

// Only a file without lines falls back to its file name, less the suffix. Lines that give no name
// yield an empty one, and ListLanguages leaves such a file out, as Nameless.txt shows below.
TEST(LanguageNameOf, ValueOfTheLineAfterTheLanguageHeader) {
  const struct {
    const char* name;
    QStringList lines;
    QString expected;
  } cases[] = {
      {"usual header", {"[Language]", "0=German", "1=DE"}, "German"},
      {"comments, empty lines and case", {"' translated by us", "", "[LANGUAGE]", "0=Elvish"}, "Elvish"},
      {"no lines: the file name", {}, "Klingon"},
      {"empty name", {"[Language]", "0=", "1=XX"}, ""},
      {"no header", {"0=German"}, ""},
      {"header on the last line", {"0=German", "[Language]"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageNameOf(c.lines, "Klingon.txt"), c.expected) << c.name;
}

TEST(ListLanguages, EnglishAloneWithoutTheFolder) {
  QTemporaryDir dir;
  const QList<LanguageEntry> languages = ListLanguages(dir.filePath("languages/"));
  ASSERT_EQ(languages.size(), 1);
  EXPECT_EQ(languages.at(0).Name, "English");
  EXPECT_EQ(languages.at(0).FileName, "");
}

TEST(ListLanguages, EachNameOnceAndEnglishFirst) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("languages/");
  const auto named = [](const QString& name) { return testlang::Utf8({"[Language]", "0=" + name, "1=XX"}); };
  testlang::WriteFile(folder + "German.txt", testlang::Shipped("German.txt"));
  testlang::WriteFile(folder + "Magyar.txt", named("Hungarian"));
  testlang::WriteFile(folder + "hu-copy.txt", named("HUNGARIAN"));
  testlang::WriteFile(folder + "english.txt", named("english"));
  testlang::WriteFile(folder + "Klingon.txt", QByteArray());
  testlang::WriteFile(folder + "Nameless.txt", testlang::Utf8({"[GENERAL]", "0=Close"}));
  testlang::WriteFile(folder + ".Hidden.txt", named("Hidden"));
  testlang::WriteFile(folder + "Readme.md", named("Readme"));
  QDir().mkpath(folder + "Folder.txt");

  // The first of two names that differ only in case wins.
  QString hungarianFile;
  // Which of the two files comes first is up to the file system, so the unsorted listing decides
  // which spelling and file name to expect.
  for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Unsorted))
    if (file == "Magyar.txt" || file == "hu-copy.txt") {
      hungarianFile = file;
      break;
    }
  QStringList listed;
  for (const LanguageEntry& entry : ListLanguages(folder)) listed << entry.Name + " " + entry.FileName;
  ASSERT_FALSE(listed.isEmpty());
  EXPECT_EQ(listed.at(0), "English ");
  // Sorted only after the first place was checked, as the rest follow the folder's order. Both
  // spellings of Hungarian sort between German and Klingon, so the expected list fits either way.
  listed.sort();
  const QStringList expected{"English ", "German German.txt",
                             (hungarianFile == "Magyar.txt" ? "Hungarian " : "HUNGARIAN ") + hungarianFile,
                             "Klingon Klingon.txt"};
  EXPECT_EQ(listed, expected);
}

}  // namespace
