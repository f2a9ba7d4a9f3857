/*
 * Checks how ini text is searched and changed, first as bytes in memory and then as a file on
 * disk. Tables of cases feed Ini::Lookup and Ini::Store, whose results are compared whole, so a
 * stray blank, line end or byte-order mark fails a case. Two tables set out the general rules and
 * two more repeat them for lone carriage returns and mixed line ends. The last three tests go
 * through IniFile in a temporary folder: a write creates the file, a read finds what was written,
 * and a refused write gives its reason through the error string.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/IniFile.h"
#include "tests/common/SettingsTestSupport.h"

namespace {

// The section asked for throughout. One case spells its header in lower case, which must still
// match.
const QString kSection = QStringLiteral("Quillvane");

struct LookupCase {
  const char* name;
  QByteArray text;
  QString key;
  // No value means the key was not found; an empty string means it was found with nothing after
  // the equals sign. ReadString relies on that difference: its fallback is for the first case
  // alone.
  std::optional<QString> expected;
};

// A key counts only inside its own section: in "[Other] Tune=2 [Quillvane]", Tune is not found,
// nor is a Tune above the first header. The value starts after the first equals sign, so "A=b=c"
// gives "b=c".
TEST(IniLookup, FindsValuesAsTheWindowsProfileFunctionsDo) {
  // Longer than the limit of 2047 characters, so the lookup must return the first 2047 and drop
  // the other 953.
  const QString longValue(3000, QLatin1Char('x'));
  const LookupCase cases[] = {
      {"key and section ignore case", "[quillvane]\r\nformat=mkv\r\n", "FORMAT", QStringLiteral("mkv")},
      {"blanks around key and value", "[Quillvane]\r\n  Format =  mp4  \r\n", "Format", QStringLiteral("mp4")},
      {"empty value is a value", "[Quillvane]\r\nLang=\r\n", "Lang", QStringLiteral("")},
      {"missing key", "[Quillvane]\r\nLang=x\r\n", "Tune", std::nullopt},
      {"key of another section", "[Other]\r\nTune=2\r\n[Quillvane]\r\n", "Tune", std::nullopt},
      {"key before any section", "Tune=2\r\n[Quillvane]\r\n", "Tune", std::nullopt},
      {"no section at all", "", "Tune", std::nullopt},
      {"enclosing quotes dropped", "[Quillvane]\r\nA=\"x y\"\r\n", "A", QStringLiteral("x y")},
      {"equals sign inside the value", "[Quillvane]\r\nA=b=c\r\n", "A", QStringLiteral("b=c")},
      {"LF line ends and a byte-order mark", "\xEF\xBB\xBF[Quillvane]\nA=1\nB=2", "B", QStringLiteral("2")},
      {"UTF-8 text", "[Quillvane]\r\nDefaultAudioLang=Espa\xC3\xB1ol\r\n", "DefaultAudioLang",
       QStringLiteral(u"Espa\u00F1ol")},
      {"comment line is no key", "[Quillvane]\r\n;A=1\r\n", ";A", std::nullopt},
      {"value cut at 2047 characters", "[Quillvane]\r\nA=" + longValue.toUtf8() + "\r\n", "A", longValue.left(2047)},
      {"key on the first line after the section that follows a byte-order mark", "\xEF\xBB\xBF[Quillvane]\r\nA=1\r\n",
       "A", QStringLiteral("1")},
      {"byte-order mark on a file of one line", "\xEF\xBB\xBF[Quillvane]", "A", std::nullopt},
  };
  for (const LookupCase& c : cases) {
    // Names the case in a failure message; the loop goes on to the next case after a failed
    // EXPECT.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ini::Lookup(c.text, kSection, c.key), c.expected);
  }
}

// The text before and after one Store call. Both are bytes, not strings, because a file may hold
// text that is not UTF-8, such as the lone \xE9 in one case, and it must come through unchanged.
struct StoreCase {
  const char* name;
  QByteArray before;
  QString key;
  QString value;
  QByteArray after;
};

// A changed or added line ends in CR LF whatever the file used before, while its neighbours keep
// their own ends. A new key goes after the last entry of its section, ahead of the blank line that
// parts it from the next one. A missing section is added at the end, and a last line without an
// end gets one first, or the header would run on from "X=1".
TEST(IniStore, ChangesOnlyTheLineOfTheKey) {
  const StoreCase cases[] = {
      {"value replaced in place, key keeps its spelling", "[Quillvane]\r\nABitrate=2\r\nACodec=0\r\n", "abitrate",
       "7", "[Quillvane]\r\nABitrate=7\r\nACodec=0\r\n"},
      {"key added at the end of its section", "[Quillvane]\r\nA=1\r\n\r\n[Other]\r\nX=1\r\n", "KeepAllAudio", "1",
       "[Quillvane]\r\nA=1\r\nKeepAllAudio=1\r\n\r\n[Other]\r\nX=1\r\n"},
      {"section added after a last line without line end", "[Other]\r\nX=1", "A", "1",
       "[Other]\r\nX=1\r\n[Quillvane]\r\nA=1\r\n"},
      {"section added after a last line ending in a lone carriage return", "[Other]\r\nX=1\r", "A", "1",
       "[Other]\r\nX=1\r[Quillvane]\r\nA=1\r\n"},
      {"key added after a last entry ending in a lone carriage return", "[Quillvane]\r\nX=1\r", "A", "1",
       "[Quillvane]\r\nX=1\rA=1\r\n"},
      {"empty text", "", "A", "1", "[Quillvane]\r\nA=1\r\n"},
      {"section header alone", "[Quillvane]", "A", "1", "[Quillvane]\r\nA=1\r\n"},
      {"other lines keep their bytes, line ends and blanks", "; caf\xE9\n[Quillvane]\nA=1\nB = 2 \n\tC=3\r\n",
       "A", "5", "; caf\xE9\n[Quillvane]\nA=5\r\nB = 2 \n\tC=3\r\n"},
      {"a byte-order mark is kept when the key's line changes", "\xEF\xBB\xBF[Quillvane]\r\nA=1\r\n", "A", "2",
       "\xEF\xBB\xBF[Quillvane]\r\nA=2\r\n"},
      {"a byte-order mark is kept when a section is added", "\xEF\xBB\xBF[Other]\r\nX=1\r\n", "A", "2",
       "\xEF\xBB\xBF[Other]\r\nX=1\r\n[Quillvane]\r\nA=2\r\n"},
      {"a byte-order mark alone is kept", "\xEF\xBB\xBF", "A", "2", "\xEF\xBB\xBF[Quillvane]\r\nA=2\r\n"},
      {"value ends at a line break", "[Quillvane]\r\n", "DefaultAudioLang", "German\r\nPresets=3",
       "[Quillvane]\r\nDefaultAudioLang=German\r\n"},
      {"UTF-8 value", "[Quillvane]\r\n", "DefaultSubLang", QStringLiteral(u"Espa\u00F1ol"),
       "[Quillvane]\r\nDefaultSubLang=Espa\xC3\xB1ol\r\n"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The value "German\r\nPresets=3" must be stored as "German": written whole, it would add a
    // second key to the section.
    EXPECT_EQ(Ini::Store(c.before, kSection, c.key, c.value), c.after);
  }
}

// Carriage returns alone (old Macintosh files), line feeds alone and both
// together all end a line, in any mix.
TEST(IniLookup, EveryKindOfLineEndEndsALine) {
  // The mixed case splits into four lines: the header ends at CR, Format at LF, Tune at CR LF and
  // Lang at CR. An empty line does not end a section, so Lang is still found after one.
  const LookupCase cases[] = {
      {"CR only", "[Quillvane]\rFormat=mp4\rLang=German\r", "Lang", QStringLiteral("German")},
      {"CR only, first key", "[Quillvane]\rFormat=mp4\rLang=German\r", "Format", QStringLiteral("mp4")},
      {"CR only, no last line end", "[Quillvane]\rFormat=mp4\rLang=German", "Lang", QStringLiteral("German")},
      {"CR only, key of another section", "[Other]\rTune=2\r[Quillvane]\rA=1\r", "Tune", std::nullopt},
      {"CR only, after a byte-order mark", "\xEF\xBB\xBF[Quillvane]\rA=1\r", "A", QStringLiteral("1")},
      {"LF only", "[Quillvane]\nFormat=mp4\nLang=German\n", "Lang", QStringLiteral("German")},
      {"CR LF", "[Quillvane]\r\nFormat=mp4\r\nLang=German\r\n", "Lang", QStringLiteral("German")},
      {"mixed", "[Quillvane]\rFormat=mp4\nTune=1\r\nLang=German\r", "Tune", QStringLiteral("1")},
      {"CR LF is one line end, not an empty line between", "[Quillvane]\r\n\r\nLang=German\r\n", "Lang",
       QStringLiteral("German")},
      {"a value ends at a lone CR", "[Quillvane]\rLang=German\rTune=2\r", "Lang", QStringLiteral("German")},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ini::Lookup(c.text, kSection, c.key), c.expected);
  }
}

// In a file of lone carriage returns just the written line turns to CR LF: setting A to 5 in
// "A=1\rB=2\r" gives "A=5\r\nB=2\r". Were a lone CR not taken as a line end, "gain" would not be
// found and a second entry would be added beside Gain.
TEST(IniStore, KeepsTheLineEndsOfEveryOtherLine) {
  const StoreCase cases[] = {
      {"CR only: the key's line changes in place", "[Quillvane]\rA=1\rB=2\r", "A", "5",
       "[Quillvane]\rA=5\r\nB=2\r"},
      {"CR only: a key is added after the last entry", "[Quillvane]\rA=1\rB=2\r\r[Other]\rX=1\r", "C", "3",
       "[Quillvane]\rA=1\rB=2\rC=3\r\n\r[Other]\rX=1\r"},
      {"CR only: a section is added at the end", "[Other]\rX=1\r", "A", "1", "[Other]\rX=1\r[Quillvane]\r\nA=1\r\n"},
      {"CR only with a byte-order mark", "\xEF\xBB\xBF[Quillvane]\rA=1\rB=2\r", "B", "7",
       "\xEF\xBB\xBF[Quillvane]\rA=1\rB=7\r\n"},
      {"mixed line ends", "[Quillvane]\rA=1\nB=2\r\nC=3\r", "B", "0", "[Quillvane]\rA=1\nB=0\r\nC=3\r"},
      {"a key is not added twice to a CR-only file", "[Quillvane]\rGain=1\r", "gain", "-5",
       "[Quillvane]\rGain=-5\r\n"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ini::Store(c.before, kSection, c.key, c.value), c.after);
  }
}

TEST(IniFile, WritesCreateTheFileAndReadBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qv.ini"));
  IniFile ini(path);
  // The file does not exist yet, so the read gives the fallback instead of failing.
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Tune"), QStringLiteral("fallback")), QStringLiteral("fallback"));

  QString error;
  // The checks below need this write, so the test stops here if it fails and prints the reason.
  ASSERT_TRUE(ini.WriteString(kSection, QStringLiteral("Tune"), QStringLiteral("2"), &error)) << error.toStdString();
  // A null string is stored as an empty value, "Lang=", and the key stays in the file.
  ASSERT_TRUE(ini.WriteString(kSection, QStringLiteral("Lang"), QString(), &error)) << error.toStdString();
  EXPECT_EQ(SettingsTest::FileBytes(path), QByteArray("[Quillvane]\r\nTune=2\r\nLang=\r\n"));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("tune"), QStringLiteral("0")), QStringLiteral("2"));
  // The stored empty value wins over the fallback "x". In Qt a null string equals an empty one, so
  // this does not tell the two apart.
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Lang"), QStringLiteral("x")), QString());
}

// A file another editor saved: a byte-order mark and old Macintosh line
// ends. Its keys are read, and a write leaves the rest of its bytes.
TEST(IniFile, ReadsAndWritesAFileWithAByteOrderMarkAndCarriageReturns) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qv.ini"));
  const QByteArray before("\xEF\xBB\xBF[Quillvane]\rFormat=mp4\rTune=1\r");
  {
    // The inner block closes the file, which flushes its bytes to disk before IniFile reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Format"), QStringLiteral("mkv")), QStringLiteral("mp4"));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Tune"), QStringLiteral("0")), QStringLiteral("1"));

  QString error;
  ASSERT_TRUE(ini.WriteString(kSection, QStringLiteral("Tune"), QStringLiteral("2"), &error)) << error.toStdString();
  ASSERT_TRUE(ini.WriteString(kSection, QStringLiteral("Lang"), QStringLiteral("German"), &error))
      << error.toStdString();
  // Tune is replaced where it stood and Lang is added behind it, both with CR LF. The mark, the
  // header and the Format line keep their bytes, so the file now has mixed line ends, which the
  // reads below must cope with.
  EXPECT_EQ(SettingsTest::FileBytes(path),
            QByteArray("\xEF\xBB\xBF[Quillvane]\rFormat=mp4\rTune=2\r\nLang=German\r\n"));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Format"), QStringLiteral("mkv")), QStringLiteral("mp4"));
  EXPECT_EQ(ini.ReadString(kSection, QStringLiteral("Lang"), QString()), QStringLiteral("German"));
}

TEST(IniFile, RefusedWriteNamesTheFile) {
  QTemporaryDir dir;
  // The parent folder is never made, so the file cannot be created. This fails for root too,
  // unlike a test that takes permissions away.
  const QString path = dir.filePath(QStringLiteral("missing folder/qv.ini"));
  IniFile ini(path);
  QString error;
  EXPECT_FALSE(ini.WriteString(kSection, QStringLiteral("Tune"), QStringLiteral("2"), &error));
  // The message must hold the full path, so that a person can tell which file was refused.
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
