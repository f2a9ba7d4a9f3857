// The stored settings as a value: what each key of qv.ini gives, the rules
// that tie keys together, and which keys a change writes back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "i18n/InterfaceLanguage.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/settings/SettingsTestSupport.h"

using namespace SettingsTest;

namespace {

FileSettings Load(const QStringList& lines, const QString& interfaceLanguage = QStringLiteral("English")) {
  return LoadSettings(Ini::JoinLines(lines), TrackLanguageNames(), interfaceLanguage);
}

struct LoadCase {
  const char* name;
  QStringList ini;  // the whole file
  std::function<void(const FileSettings&)> check;
};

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
         EXPECT_EQ(s.AudioCodec, 0);
         EXPECT_EQ(s.AudioBitrate, 192);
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
         EXPECT_EQ(s.AudioCodec, 1);
         EXPECT_EQ(s.AudioBitrate, 640);
       }},
      {"AAC has no bitrate 7", DefaultIniWith({"ACodec=0", "ABitrate=7"}), [](const FileSettings& s) { EXPECT_EQ(s.AudioBitrate, 0); }},
      {"an unknown codec is none", DefaultIniWith({"ACodec=3"}), [](const FileSettings& s) { EXPECT_EQ(s.AudioCodec, -1); }},
      {"bitrates are clamped, no number is 2500", DefaultIniWith({"VBitrate=100"}),
       [](const FileSettings& s) {
         EXPECT_EQ(s.VideoBitrate, 700);
         EXPECT_EQ(Load(DefaultIniWith({"VBitrate=abc"})).VideoBitrate, 2500);
         EXPECT_EQ(Load(DefaultIniWith({"VBitrate=999999"})).VideoBitrate, 300000);
       }},
      {"gain is clamped", DefaultIniWith({"Gain=-50"}), [](const FileSettings& s) { EXPECT_EQ(s.Gain, -20); }},
      {"an unknown subtitle mode is none", DefaultIniWith({"KeepSub=4"}), [](const FileSettings& s) { EXPECT_EQ(s.SubSettings, 0); }},
      {"an unknown tune is None", DefaultIniWith({"Tune=9"}), [](const FileSettings& s) { EXPECT_EQ(s.Tune, 0); }},
      {"the stored profile's set-up comes last", DefaultIniWith({"Presets=2", "Format=mkv", "VBitrate=5000"}),
       [](const FileSettings& s) {
         EXPECT_EQ(s.Presets, 2);
         EXPECT_EQ(s.FileFormat, 1);
         EXPECT_EQ(s.VideoBitrate, 700);
         EXPECT_EQ(s.AudioBitrate, 160);
       }},
      {"an unknown profile is the custom one, set up", DefaultIniWith({"Presets=26", "Decomb=0"}),
       [](const FileSettings& s) {
         EXPECT_EQ(s.Presets, 12);
         EXPECT_TRUE(s.Decomb);
       }},
      {"keys are found ignoring case", {"[QUILLVANE]", "format=mp4", "TUNE=1", "keepsub=2"},
       [](const FileSettings& s) {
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
    SCOPED_TRACE(c.name);
    c.check(Load(c.ini));
  }
}

TEST(SaveChangedSettings, WritesOnlyTheKeysThatChangedAndKeepsEveryOtherByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qv.ini"));
  const QStringList lines = DefaultIniWith({"VBitrate=100", "Format=MKV"});  // texts showing would have rewritten
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Ini::JoinLines(lines));
  }
  IniFile ini(path);
  QString error;
  const FileSettings before = LoadSettings(StoredSettingsText(path), TrackLanguageNames(), QStringLiteral("English"));

  ASSERT_TRUE(SaveChangedSettings(ini, before, before, &error));
  EXPECT_EQ(FileBytes(path), Ini::JoinLines(lines));

  FileSettings after = before;
  after.Decomb = false;
  after.Gain = -3;
  ASSERT_TRUE(SaveChangedSettings(ini, before, after, &error));
  QStringList expected = lines;
  expected.replace(expected.indexOf(QStringLiteral("Decomb=1")), QStringLiteral("Decomb=0"));
  expected.replace(expected.indexOf(QStringLiteral("Gain=0")), QStringLiteral("Gain=-3"));
  EXPECT_EQ(FileBytes(path), Ini::JoinLines(expected));
}

TEST(StoredSettingsText, AMissingFileReadsAsTheFirstStartsText) {
  QTemporaryDir dir;
  EXPECT_EQ(StoredSettingsText(dir.filePath(QStringLiteral("qv.ini"))), Ini::JoinLines(SettingsFile::DefaultLines()));
}

TEST(TakeEdit, TakesOnlyWhatTheEditChangedFromWhatWasShown) {
  FileSettings mine = Load(SettingsFile::DefaultLines());
  FileSettings shown = mine;  // a batch file's settings on the panel
  shown.VideoBitrate = 15000;
  shown.FileFormat = 1;
  FileSettings edited = shown;
  edited.Decomb = !shown.Decomb;

  const FileSettings taken = TakeEdit(mine, shown, edited);
  EXPECT_EQ(taken.Decomb, edited.Decomb);
  EXPECT_EQ(taken.VideoBitrate, mine.VideoBitrate);
  EXPECT_EQ(taken.FileFormat, mine.FileFormat);
}

}  // namespace
