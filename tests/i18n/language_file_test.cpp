/*
 * Checks how the lines of a language file become a LanguageTable: one flat list of texts and, for
 * five sections, the index where their texts begin. SplitKeyValue and ParseLanguageSections are
 * tried on lines in memory, then LoadLanguageFile on real files, where a wrong number of texts
 * must bring in the built-in table. The shipped files are held against the same numbers. The
 * built-in table has 78 texts and a complete file 79, so size and starts together tell which of
 * the two a table came from.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <array>

#include "settings/BuiltInPresets.h"
#include "i18n/LanguageTable.h"
#include "tests/i18n/LanguageFiles.h"

namespace {

using Starts = std::array<int, 5>;
// The order must match the constants below and the kPrevious indexes that fill a table in the
// Lines test.
Starts StartsOf(const LanguageTable& t) {
  return {t.GeneralStart, t.ClistStart, t.SpanelStart, t.VcpanelStart, t.OpensaveStart};
}

// A start is the number of texts counted before its section. Here the clist section holds 18 - 11
// = 7 texts and the opensave section 78 - 75 = 3.
constexpr Starts kBuiltInStarts{3, 11, 18, 71, 75};
// One more text in the clist section, 19 - 11 = 8, moves the three later starts up by one.
constexpr Starts kCompleteStarts{3, 11, 19, 72, 76};
// Starts of the table before each parse below, to show which ones a parse sets.
constexpr Starts kPrevious{90, 91, 92, 93, 94};

// The key is dropped unread, so an empty one does as well as a number. A line without an equals
// sign is its own value, and each | becomes a carriage return.
TEST(SplitKeyValue, TakesEverythingAfterTheFirstEqualsSign) {
  const struct {
    QString line, value;
  } cases[] = {
      {"5=Keep every audio", "Keep every audio"},
      {"5=First line|Second line", QStringLiteral("First line\rSecond line")},
      {"a=b=c", "b=c"},
      {"no equals sign", "no equals sign"},
      {"7=", ""},
      {"=||", QStringLiteral("\r\r")},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitKeyValue(c.line), c.value) << c.line.toStdString();
}

// A header sets its section's start to the number of texts kept so far. In the case with
// mixed-case headers, general gets 1 after "a"; Spanel and vcPanel both get 2, as no text lies
// between them; the two sections without a header keep 91 and 94.
TEST(ParseLanguageSections, Lines) {
  const struct {
    const char* name;
    QStringList lines;
    QStringList texts;  // empty: only the count is checked
    int count;
    Starts starts;
  } cases[] = {
      {"built-in table", DefaultLanguageLines(), {}, 78, kBuiltInStarts},
      {"complete file", testlang::CompleteEnglish(), {}, 79, kCompleteStarts},
      {"no lines keep the table", {}, {"old"}, 1, kPrevious},
      {"the first line is skipped even when it is an entry", {"0=Lost", "1=Kept"}, {"Kept"}, 1, kPrevious},
      {"headers compared ignoring case",
       {"[Language]", "0=a", "[general]", "0=b", "[Spanel]", "[vcPanel]", "0=c"},
       {"a", "b", "c"},
       3,
       {1, 91, 2, 2, 94}},
      {"a header with a trailing blank is no header", {"[Language]", "0=a", "[GENERAL] ", "0=b"}, {"a", "b"}, 2, kPrevious},
      {"comments, empty lines, empty values and other headers are dropped",
       {"[Language]", "", "'0=comment", "0=", "[Language]", "[OTHER]", "1=a=b", "no equals", "=x|y|", " 'blank first"},
       {"a=b", "no equals", QStringLiteral("x\ry\r"), " 'blank first"},
       4,
       kPrevious},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LanguageTable table;
    table.Texts = QStringList{"old"};
    table.GeneralStart = kPrevious[0];
    table.ClistStart = kPrevious[1];
    table.SpanelStart = kPrevious[2];
    table.VcpanelStart = kPrevious[3];
    table.OpensaveStart = kPrevious[4];
    ParseLanguageSections(table, c.lines);
    EXPECT_EQ(table.Texts.size(), c.count);
    if (!c.texts.isEmpty()) {
      EXPECT_EQ(table.Texts, c.texts);
    }
    EXPECT_EQ(StartsOf(table), c.starts);
  }
}

TEST(ParseLanguageSections, ProfileCaptionsAreKeptApartFromTheCountedTexts) {
  QStringList lines = testlang::CompleteEnglish();
  // Between two counted sections, so the next header ends it.
  const qsizetype at = lines.indexOf(QStringLiteral("[VCPANEL]"));
  // The captions must not move later starts: if these three were counted, VcpanelStart would be 75
  // instead of 72.
  lines = lines.mid(0, at) + QStringList{"[profiles]", "0=First", "1=", "'2=comment", "2=Third|line"} + lines.mid(at);
  LanguageTable table;
  table.ProfileTexts = QStringList{"old"};
  ParseLanguageSections(table, lines);
  EXPECT_EQ(table.Texts.size(), 79);
  EXPECT_EQ(StartsOf(table), kCompleteStarts);
  // An empty caption keeps its place.
  EXPECT_EQ(table.ProfileTexts, QStringList({"First", "", QStringLiteral("Third\rline")}));

  // The same table again: a parse without a [profiles] section must clear the captions left by the
  // one before.
  ParseLanguageSections(table, testlang::CompleteEnglish());
  EXPECT_TRUE(table.ProfileTexts.isEmpty());
}

TEST(ParseLanguageSections, BuiltInTableAddressesItsTextsBySection) {
  LanguageTable table;
  LoadDefaultLanguage(table);
  // These are the 78 texts, the five headers that set a start, and the first line, which is
  // skipped.
  EXPECT_EQ(DefaultLanguageLines().size(), 84);
  EXPECT_EQ(TextAt(table, table.GeneralStart, 0), QStringLiteral("Close"));
  EXPECT_EQ(TextAt(table, table.ClistStart, 0), QStringLiteral("Add file to the list"));
  EXPECT_EQ(TextAt(table, table.SpanelStart, 9), QStringLiteral("Original"));
  // 18 + 52 = 70 is the last text of this section, as the next one starts at 71.
  EXPECT_EQ(TextAt(table, table.SpanelStart, 52),
            QStringLiteral("Burn the default subtitle on the film. It cannot be turned on or off."));
  EXPECT_EQ(TextAt(table, table.VcpanelStart, 1), QStringLiteral("Set start and end time"));
  EXPECT_EQ(TextAt(table, table.OpensaveStart, 2), QStringLiteral("All supported files"));
  // 75 + 3 = 78 is one past the last text, so there is nothing to return; the negative index below
  // is treated alike.
  EXPECT_EQ(TextAt(table, table.OpensaveStart, 3), std::nullopt);
  EXPECT_EQ(TextAt(table, 0, -1), std::nullopt);
}

// QStringEncoder writes no byte-order mark by default, so the caller's mark is put in front.
QByteArray Encoded(QStringConverter::Encoding encoding, const QByteArray& bom, const QString& text) {
  QStringEncoder encoder(encoding);
  return bom + QByteArray(encoder.encode(text));
}

TEST(LoadLanguageFile, FallsBackToTheBuiltInTableUnlessTheFileGives79Texts) {
  QTemporaryDir dir;
  const QString complete = QString::fromUtf8(testlang::Shipped("German.txt"));
  ASSERT_FALSE(complete.isEmpty());
  QStringList emptyValue = testlang::CompleteEnglish();
  // An empty value is dropped, which leaves 79 - 1 = 78 texts. The built-in table has 78 too, so
  // the count alone would not show the fallback; the error message does.
  emptyValue.replace(emptyValue.indexOf("5=Open Conversion List"), "5=");
  // Without the header, the first entry stands on the line the parser skips, and again 78 texts
  // are left.
  const QStringList headerless = testlang::CompleteEnglish().mid(1);

  const struct {
    const char* name;
    std::optional<QByteArray> bytes;  // nullopt: no file at the path
    bool error;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"UTF-8", complete.toUtf8(), false},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + complete.toUtf8(), false},
      {"UTF-16 LE", Encoded(QStringConverter::Utf16LE, "\xFF\xFE", complete), false},
      {"UTF-16 BE", Encoded(QStringConverter::Utf16BE, "\xFE\xFF", complete), false},
      {"CR line ends", QString(complete).replace('\n', '\r').toUtf8(), false},
      {"CR LF line ends", QString(complete).replace("\n", "\r\n").toUtf8(), false},
      {"an empty value", testlang::Utf8(emptyValue), true},
      {"an entry on the first line", testlang::Utf8(headerless), true},
      {"an empty file", QByteArray(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name) + ".txt");
    if (c.bytes) testlang::WriteFile(path, *c.bytes);
    LanguageTable table;
    QStringList errors;
    LoadLanguageFile(table, path, [&](const QString& message) { errors << message; });
    // Comparing the whole list also catches a message reported twice. A missing file falls back
    // silently, while an empty file exists but gives too few texts and is reported.
    EXPECT_EQ(errors, c.error ? QStringList{kLanguageErrorMessage} : QStringList());
    if (c.bytes && !c.error) {
      EXPECT_EQ(table.Texts.size(), 79);
      EXPECT_EQ(StartsOf(table), kCompleteStarts);
      EXPECT_EQ(TextAt(table, table.SpanelStart, 7), QStringLiteral("Größe ändern"));
    } else {
      EXPECT_EQ(table.Texts.size(), 78);
      EXPECT_EQ(StartsOf(table), kBuiltInStarts);
    }
  }
}

TEST(LoadLanguageFile, EmptyPathOrAFolderLoadsTheBuiltInTableSilently) {
  QTemporaryDir dir;
  for (const QString& path : {QString(), dir.path()}) {
    LanguageTable table;
    bool reported = false;
    LoadLanguageFile(table, path, [&](const QString&) { reported = true; });
    EXPECT_FALSE(reported);
    EXPECT_EQ(table.Texts.size(), 78);
  }
}

TEST(ShippedLanguageFiles, AreCompleteAndNamed) {
  QTemporaryDir dir;
  for (const QString name : {"English", "German", "Hungarian"}) {
    SCOPED_TRACE(name.toStdString());
    const QString path = dir.filePath(name + ".txt");
    testlang::WriteFile(path, testlang::Shipped(name + ".txt"));
    LanguageTable table;
    bool reported = false;
    LoadLanguageFile(table, path, [&](const QString&) { reported = true; });
    EXPECT_FALSE(reported);
    EXPECT_EQ(table.Texts.size(), 79);
    EXPECT_EQ(StartsOf(table), kCompleteStarts);
    QStringList lines;
    ASSERT_TRUE(ReadLanguageFile(path, &lines));
    // The file name would be used only if there were no lines, so a match here comes from the
    // file's own header.
    EXPECT_EQ(LanguageNameOf(lines, name + ".txt"), name);
  }
}

TEST(ShippedLanguageFiles, NameEveryBuiltInPresetProfile) {
  for (const QString name : {"English", "German", "Hungarian"}) {
    SCOPED_TRACE(name.toStdString());
    LanguageTable table;
    ParseLanguageSections(table, DecodeLanguageFile(testlang::Shipped(name + ".txt")));
    EXPECT_EQ(table.ProfileTexts.size(), static_cast<int>(Profiles::kBuiltInPresets.size()));
    // An empty caption keeps its place and counts towards the size, so it has to be ruled out
    // separately.
    EXPECT_FALSE(table.ProfileTexts.contains(QString()));
  }
  LanguageTable english;
  ParseLanguageSections(english, DecodeLanguageFile(testlang::Shipped("English.txt")));
  EXPECT_EQ(english.ProfileTexts, Profiles::BuiltInPresetCaptions());
}

TEST(ShippedLanguageFiles, EnglishIsTheBuiltInTablePlusTheListCaption) {
  LanguageTable builtIn, english;
  LoadDefaultLanguage(builtIn);
  ParseLanguageSections(english, DecodeLanguageFile(testlang::Shipped("English.txt")));
  QStringList expected = builtIn.Texts;
  // The additional text goes in at index 11, the start of the clist section, and pushes the later
  // ones back by one.
  expected.insert(builtIn.ClistStart, "Conversion List");
  EXPECT_EQ(english.Texts, expected);
}

}  // namespace
