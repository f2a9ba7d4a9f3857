#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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

// A name the code asks for that the table lacks would show the bare name.
TEST(NamedTexts, EveryNameTheCodeAsksForIsInTheTable) {
  QSet<QString> names;
  for (const NamedTextEntry& entry : NamedTextTable()) names.insert(QString::fromLatin1(entry.Name));
  static const QRegularExpression asked(QStringLiteral("(?:NamedText|EnglishText)\\(\"([^\"]+)\""));
  int found = 0;
  for (const QString folder : {"app", "encode", "queue", "i18n"}) {
    QDirIterator files(QStringLiteral(QV_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
      auto matches = asked.globalMatch(QString::fromUtf8(file.readAll()));
      while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        ++found;
        EXPECT_TRUE(names.contains(name)) << file.fileName().toStdString() << ": " << name.toStdString();
      }
    }
  }
  EXPECT_GT(found, 0);
}

// A reason reaches the list in the interface language when it is one of the
// program's own; the encoder's own words pass as they are.
TEST(NamedTexts, ShownReasonTranslatesTheProgramsOwnReasons) {
  LanguageTable german;
  ParseLanguageSections(german, DecodeLanguageFile(testlang::Shipped("German.txt")));
  UseNamedTexts(german.NamedTexts);
  const struct {
    const char* english;
    const char* shown;
  } cases[] = {
      {"no video track", "keine Videospur"},
      {"the encoder ended with exit code 3", "der Encoder endete mit Exit-Code 3"},
      {"the encoder crashed (exit code 11)", "der Encoder ist abgestürzt (Exit-Code 11)"},
      {"No title found.", "No title found."},
      {"no video track at all", "no video track at all"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownReason(QString::fromUtf8(c.english)), QString::fromUtf8(c.shown)) << c.english;
  UseNamedTexts({});
  EXPECT_EQ(ShownReason(QStringLiteral("no video track")), QStringLiteral("no video track"));
}

// The runner's messages, made in English as the log has them, reach the
// boxes in the interface language; what fills them is shown so in turn.
TEST(NamedTexts, ShownMessageTranslatesTheRunnersMessagesLineByLine) {
  LanguageTable german;
  ParseLanguageSections(german, DecodeLanguageFile(testlang::Shipped("German.txt")));
  const struct {
    const char* english;
    const char* german;
  } cases[] = {
      {"Error: no video track.", "Fehler: keine Videospur."},
      {"Error: the encoder crashed (exit code 11).", "Fehler: der Encoder ist abgestürzt (Exit-Code 11)."},
      // a reason the program did not make stays as it is in the translated frame
      {"Error: No title found..", "Fehler: No title found.."},
      {"The minimum time of movie to make a sample is 182 seconds! Please choose another one.",
       "Für eine Probe muss der Film mindestens 182 Sekunden lang sein! Bitte wählen Sie einen anderen."},
      // three places; a "%2" inside what fills a place is not filled again
      {"Cannot start the encoder /a%2b/HandBrakeCLI (execvp: Permission denied). "
       "It was looked for as /c and on the PATH.",
       "Der Encoder /a%2b/HandBrakeCLI lässt sich nicht starten (execvp: Permission denied). "
       "Gesucht wurde er unter /c und im PATH."},
      // a failed run's lines: the runner's findings, then the encoder's own
      {"ERROR: the encoder ended with exit code 3.\nERROR: the output is incomplete.\nx264 [error]: malloc failed",
       "FEHLER: der Encoder endete mit Exit-Code 3.\nFEHLER: die Ausgabe ist unvollständig.\n"
       "x264 [error]: malloc failed"},
      // the whole line or nothing
      {"Error: no video track", "Error: no video track"},
      {"", ""},
  };
  for (const auto& c : cases) {
    UseNamedTexts(german.NamedTexts);
    EXPECT_EQ(ShownMessage(QString::fromUtf8(c.english)), QString::fromUtf8(c.german)) << c.english;
    UseNamedTexts({});
    EXPECT_EQ(ShownMessage(QString::fromUtf8(c.english)), QString::fromUtf8(c.english)) << c.english;
  }
}
