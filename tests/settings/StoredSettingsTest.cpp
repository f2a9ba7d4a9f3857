// The stored settings as a value: what each key of qv.ini gives, the rules
// that tie keys together, and which keys a change writes back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "i18n/InterfaceLanguage.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsEdit.h"
#include "settings/StoredSettings.h"
#include "tests/common/SettingsTestSupport.h"

using namespace SettingsTest;

namespace {

// Runs the same LoadSettings call for each table row, turning the lines into file text first. The
// interface language comes from the argument, so a Lang line among the ini lines does not change
// what is passed here.
FileSettings Load(const QStringList& lines, const QString& interfaceLanguage = QStringLiteral("English")) {
  return LoadSettings(Ini::JoinLines(lines), TrackLanguageNames(), interfaceLanguage);
}

// One row of the load table. The check is a function rather than a list of expected values, so a
// row tests just the fields its keys affect and can load further variants itself.
struct LoadCase {
  const char* name;
  QStringList ini;  // the whole file
  std::function<void(const FileSettings&)> check;
};

// The rows also pin down precedence: key values are read and brought into range, the rule between
// Original and Auto is applied, and a profile's set-up overrides what the keys said.
TEST(LoadSettings, EachKeyGivesItsValueAndMissingKeysTheirDocumentedOnes) {
  const LoadCase cases[] = {
      {"the first start's file", SettingsFile::DefaultLines(),
       [](const FileSettings& s) {
         EXPECT_EQ(s.Presets, 12);
         EXPECT_EQ(s.FileFormat, 0);
         EXPECT_TRUE(s.TwoPass);  // the custom profile's set-up
         EXPECT_TRUE(s.Decomb);
         EXPECT_FALSE(s.NoCrop);
         EXPECT_FALSE(s.AlwaysMakeASample);
         EXPECT_TRUE(s.AutoBitrate);
         EXPECT_FALSE(s.OriginalBitrate);
         EXPECT_EQ(s.VideoBitrate, 2000);
         EXPECT_EQ(s.Gain, 0);
         EXPECT_TRUE(s.KeepAllAudio);
         EXPECT_EQ(s.AudioCodec, 0);
         EXPECT_EQ(s.AudioBitrate, 192);
         EXPECT_EQ(s.SubSettings, 1);
         EXPECT_EQ(s.Tune, 0);
         EXPECT_EQ(s.Mixdown, 4);
         EXPECT_EQ(s.Resize, 0);
         EXPECT_EQ(s.AudioLang, QStringLiteral("English"));
         EXPECT_EQ(s.SubtitleLang, QStringLiteral("English"));
         EXPECT_FALSE(s.Cut.has_value());
       }},
      {"only Lang: audio is AAC at 192, never an empty option", {"[Quillvane]", "Lang=German"},
       [](const FileSettings& s) {
         // With no audio keys present the codec must still be a real choice: index 0 with 192, not
         // the -1 that an unknown codec number gives.
         EXPECT_EQ(s.AudioCodec, 0);
         EXPECT_EQ(s.AudioBitrate, 192);
         // Missing keys do not give the same result as the first start's file. There Auto is on
         // and the bitrate is 2000; here Original is on and the bitrate is 2500.
         EXPECT_TRUE(s.OriginalBitrate);
         EXPECT_FALSE(s.AutoBitrate);
         EXPECT_EQ(s.VideoBitrate, 2500);
         EXPECT_EQ(s.Presets, 12);
       }},
      {"Format in capitals is MP4", DefaultIniWith({"Format=MKV"}), [](const FileSettings& s) { EXPECT_EQ(s.FileFormat, 1); }},
      {"two-pass \"yes\" is No", DefaultIniWith({"Twopass=yes", "Presets=0"}), [](const FileSettings& s) { EXPECT_TRUE(s.TwoPass); }},
      {"a ticked Original unticks Auto", DefaultIniWith({"OriginalBitrate=1", "AutoBitrate=1"}),
       [](const FileSettings& s) {
         EXPECT_TRUE(s.OriginalBitrate);
         EXPECT_FALSE(s.AutoBitrate);
       }},
      {"AC3 at 640", DefaultIniWith({"ACodec=1", "ABitrate=7"}),
       [](const FileSettings& s) {
         // ABitrate is a position in the codec's own list, not a rate. Position 7 is 640 for AC3,
         // while the same 7 under AAC has no entry and gives 0, as the next row checks.
         EXPECT_EQ(s.AudioCodec, 1);
         EXPECT_EQ(s.AudioBitrate, 640);
       }},
      {"AAC has no bitrate 7", DefaultIniWith({"ACodec=0", "ABitrate=7"}), [](const FileSettings& s) { EXPECT_EQ(s.AudioBitrate, 0); }},
      {"an unknown codec is none", DefaultIniWith({"ACodec=3"}), [](const FileSettings& s) { EXPECT_EQ(s.AudioCodec, -1); }},
      {"bitrates are clamped, no number is 2500", DefaultIniWith({"VBitrate=100"}),
       [](const FileSettings& s) {
         // The range is 700 to 300000, so 100 rises to 700 and 999999 drops to 300000. Text that
         // is not a number takes the missing-key value 2500 instead of the lower limit.
         EXPECT_EQ(s.VideoBitrate, 700);
         EXPECT_EQ(Load(DefaultIniWith({"VBitrate=abc"})).VideoBitrate, 2500);
         EXPECT_EQ(Load(DefaultIniWith({"VBitrate=999999"})).VideoBitrate, 300000);
       }},
      {"gain is clamped", DefaultIniWith({"Gain=-50"}), [](const FileSettings& s) { EXPECT_EQ(s.Gain, -20); }},
      {"an unknown subtitle mode is none", DefaultIniWith({"KeepSub=4"}), [](const FileSettings& s) { EXPECT_EQ(s.SubSettings, 0); }},
      {"an unknown tune is None", DefaultIniWith({"Tune=9"}), [](const FileSettings& s) { EXPECT_EQ(s.Tune, 0); }},
      {"the stored profile's set-up comes last", DefaultIniWith({"Presets=2", "Format=mkv", "VBitrate=5000"}),
       [](const FileSettings& s) {
         // Profile 2 overrides keys that are valid in themselves: mkv becomes 1, which is mp4, and
         // 5000 becomes 700. Applying the profile before the keys would let the stored values win.
         EXPECT_EQ(s.Presets, 2);
         EXPECT_EQ(s.FileFormat, 1);
         EXPECT_EQ(s.VideoBitrate, 700);
         EXPECT_EQ(s.AudioBitrate, 160);
       }},
      {"an unknown profile is the custom one, set up", DefaultIniWith({"Presets=26", "Decomb=0"}),
       [](const FileSettings& s) {
         // Number 26 falls back to 12, and that profile's set-up still runs, which is why the
         // stored Decomb=0 comes out true.
         EXPECT_EQ(s.Presets, 12);
         EXPECT_TRUE(s.Decomb);
       }},
      {"keys are found ignoring case", {"[QUILLVANE]", "format=mp4", "TUNE=1", "keepsub=2"},
       [](const FileSettings& s) {
         // The section name is matched without regard to case too. Values differ: the earlier row
         // with Format=MKV gives 1, not the 0 that mkv stands for.
         EXPECT_EQ(s.FileFormat, 1);
         EXPECT_EQ(s.Tune, 1);
         EXPECT_EQ(s.SubSettings, 2);
       }},
      {"stored languages", DefaultIniWith({"DefaultAudioLang=German", "DefaultSubLang=Hungarian"}),
       [](const FileSettings& s) {
         EXPECT_EQ(s.AudioLang, QStringLiteral("German"));
         EXPECT_EQ(s.SubtitleLang, QStringLiteral("Hungarian"));
       }},
  };
  for (const LoadCase& c : cases) {
    // Names the row in failure messages, since the checks run from one shared loop.
    SCOPED_TRACE(c.name);
    c.check(Load(c.ini));
  }
}

TEST(WriteKeys, WritesOnlyTheKeysAnEditChangedAndKeepsEveryOtherByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qv.ini"));
  // Loading turns 100 into 700 and MKV into format 1, so writing back the loaded values would
  // alter both lines.
  const QStringList lines = DefaultIniWith({"VBitrate=100", "Format=MKV"});  // texts showing would have rewritten
  {
    QFile file(path);
    // Opened without text mode so that line ends reach the disk unchanged for the byte comparison.
    // The enclosing block closes the file, and so flushes it, before anything reads it by path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Ini::JoinLines(lines));
  }
  IniFile ini(path);
  QString error;
  const FileSettings before = LoadSettings(StoredSettingsText(path), TrackLanguageNames(), QStringLiteral("English"));

  // ChangedKeys compares two loaded values, not the value with the file, so the corrected bitrate
  // and format do not count as edits.
  EXPECT_TRUE(ChangedKeys(before, before).isEmpty());

  FileSettings after = before;
  after.Decomb = false;
  after.Gain = -3;
  ASSERT_TRUE(WriteKeys(ini, ChangedKeys(before, after), &error));
  QStringList expected = lines;
  // The search needs the exact line Decomb=1 in the default lines, and the next one needs Gain=0.
  // If those defaults change, indexOf returns -1 and the replacement is invalid.
  expected.replace(expected.indexOf(QStringLiteral("Decomb=1")), QStringLiteral("Decomb=0"));
  expected.replace(expected.indexOf(QStringLiteral("Gain=0")), QStringLiteral("Gain=-3"));
  EXPECT_EQ(FileBytes(path), Ini::JoinLines(expected));
}

// The directory is left empty, so the path names a file that does not exist.
TEST(StoredSettingsText, AMissingFileReadsAsTheFirstStartsText) {
  QTemporaryDir dir;
  EXPECT_EQ(StoredSettingsText(dir.filePath(QStringLiteral("qv.ini"))), Ini::JoinLines(SettingsFile::DefaultLines()));
}

struct StartCase {
  const char* name;
  QStringList ini;      // the whole file
  // Order matters, because the lists are compared element by element.
  QStringList written;  // the keys the start writes, "Key=value"
};

// What a start works out from qv.ini is written back, so the next start
// shows the same: a click's key for each check box, choice group or spin
// that the stored settings and their rules moved. Drop-down choices are not
// written.
TEST(StartUpKeys, AStartWritesWhatApplyingTheStoredSettingsChanged) {
  // In the profile row the set-up turns mkv into mp4, 3000 into 700, and Decomb and Auto off,
  // giving four keys. Its audio bitrate of 160 is a drop-down choice and is absent. In the last
  // row keys missing from the file are written even when they hold the missing-key value, such as
  // VBitrate=2500.
  const StartCase cases[] = {
      {"first start: every audio is kept", SettingsFile::DefaultLines(), {"KeepAllAudio=1"}},
      {"a file written by a start: nothing", DefaultIniWith({"KeepAllAudio=1"}), {}},
      {"the iPod profile's set-up",
       DefaultIniWith({"Presets=2", "Format=mkv", "VBitrate=3000", "KeepAllAudio=1"}),
       {"Format=mp4", "Decomb=0", "AutoBitrate=0", "VBitrate=700"}},
      {"Original wins over Auto",
       DefaultIniWith({"AutoBitrate=1", "OriginalBitrate=1", "KeepAllAudio=1"}),
       {"AutoBitrate=0"}},
      {"a value out of range is brought into it",
       DefaultIniWith({"VBitrate=100", "Gain=-50", "KeepAllAudio=1"}),
       {"VBitrate=700", "Gain=-20"}},
      {"an unknown subtitle mode selects none and stays", DefaultIniWith({"KeepSub=4", "KeepAllAudio=1"}), {}},
      {"an empty file",
       {"[Quillvane]"},
       {"Format=mkv", "Twopass=0", "Decomb=1", "Noautocrop=0", "AlwaysMakeASample=0", "AutoBitrate=0",
        "OriginalBitrate=1", "VBitrate=2500", "Gain=0", "KeepAllAudio=1", "KeepSub=1"}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qv.ini"));
    {
      QFile file(path);
      // A failure here ends the whole test, so the remaining rows do not run.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(Ini::JoinLines(c.ini));
    }
    const QByteArray text = StoredSettingsText(path);
    const FileSettings shown = LoadSettings(text, TrackLanguageNames(), QStringLiteral("English"));
    // Takes both the raw text and the loaded settings, since the settings alone no longer show
    // that the file said 100 where 700 is shown.
    const auto keys = StartUpKeys(text, shown);
    QStringList written;
    for (const auto& [key, value] : keys) written << key + QLatin1Char('=') + value;
    EXPECT_EQ(written, c.written);

    IniFile ini(path);
    QString error;
    ASSERT_TRUE(WriteKeys(ini, keys, &error));
    const QByteArray next = StoredSettingsText(path);
    const FileSettings shownNext = LoadSettings(next, TrackLanguageNames(), QStringLiteral("English"));
    // One start must settle the file: a second start on the written text has nothing left to
    // write.
    EXPECT_TRUE(StartUpKeys(next, shownNext).isEmpty());
    // Also covers what is not written back. KeepSub=4 stays in the file and must load as none
    // again. The extra parentheses keep the comma in the type from splitting the macro's
    // arguments.
    EXPECT_EQ(ChangedKeys(shown, shownNext), (QList<QPair<QString, QString>>{}));
  }
}

}  // namespace
