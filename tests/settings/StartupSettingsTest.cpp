// Start-up from qv.ini: the first start, stored values of every kind, the
// default languages, and the round trip of values chosen on the panel.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "i18n/InterfaceLanguage.h"
#include "tests/common/TestApp.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/Controls.h"

using namespace SettingsTest;

namespace {

// Starts the program on a qv.ini and compares the controls of its main window, and often the keys
// of the file, with what that start should give. The first test has no file at all, the table of
// stored values writes one before each start, and the last test carries a file from one program to
// a second. The language test skips the window and calls LoadSettings on text. A start both shows
// and stores: where it corrects a value or a profile replaces one, several cases look for the new
// value in the file.
TEST(FirstStart, WritesTheDefaultFileAndSetsUpThePanel) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();

  // The new file, and "Keep every audio" ticked as the start shows it.
  EXPECT_EQ(IniBytes(app), Ini::JoinLines(SettingsFile::DefaultLines() << QStringLiteral("KeepAllAudio=1")));
  EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 0);   // MKV
  EXPECT_EQ(Control<RadioGroup>(f, "TWOpassGroupBox")->ItemIndex(), 1);  // "No"
  EXPECT_TRUE(Control<QCheckBox>(f, "DecombBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f, "NoCropBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f, "AlwaysMakeASampleBox")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(f, "AutoBitrateBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f, "OriginalBitrateBox")->isChecked());
  // 2000 is the bitrate a new file holds. A file without a readable bitrate gives 2500 instead, as
  // the cases below show, so the two must not be mixed up.
  EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 2000);
  EXPECT_TRUE(Control<SpinEdit>(f, "VBitrateSpin")->isEnabled());  // the custom profile enables it again
  EXPECT_EQ(Control<SpinEdit>(f, "GainSpin")->value(), 0);
  EXPECT_TRUE(Control<QCheckBox>(f, "KeepAllAudioBox")->isChecked());
  // Keeping all audio tracks leaves no language to choose, so the box is locked as long as that is
  // ticked.
  EXPECT_FALSE(Control<DropDown>(f, "AudioLang")->isEnabled());
  EXPECT_EQ(Control<DropDown>(f, "AudioCodecBox")->ItemIndex(), 0);
  EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->count(), 5);
  EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->Text(), QStringLiteral("192 Kbps"));
  EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->ItemIndex(), 0);
  EXPECT_EQ(Control<DropDown>(f, "TuneBox")->ItemIndex(), 0);
  // Item 12 is the custom profile, also the one an unknown number falls back to.
  EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->ItemIndex(), 12);
  EXPECT_TRUE(app.Ui.Errors.isEmpty()) << app.Ui.Errors.join('\n').toStdString();
}

struct StoredCase {
  const char* name;
  QStringList ini;  // the whole file, as lines
  std::function<void(MainWindow&, TestApp&)> check;
};

TEST(StoredSettings, StartUpPutsEachStoredValueOnThePanel) {
  const StoredCase cases[] = {
      {"Format in capitals gives MP4", DefaultIniWith({"Format=MKV"}),
       [](MainWindow& f, TestApp& app) {
         // The value is case-sensitive, so MKV is not recognised as mkv and MP4 is taken. Key
         // names are looser, see the case on ignoring case.
         EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 1);
         EXPECT_EQ(IniValue(app, "Format"), QStringLiteral("mp4"));  // what the start shows is stored
       }},
      {"two-pass \"yes\" gives No", DefaultIniWith({"Twopass=yes", "Presets=0"}),
       [](MainWindow& f, TestApp&) { EXPECT_EQ(Control<RadioGroup>(f, "TWOpassGroupBox")->ItemIndex(), 1); }},
      {"removed OriginalBitrate starts ticked and unticks Auto", DefaultIniWith({"-OriginalBitrate"}),
       [](MainWindow& f, TestApp& app) {
         // The minus sign takes the line out of the default file. A missing OriginalBitrate counts
         // as ticked, and because it excludes Auto, the stored AutoBitrate turns to 0 as well.
         EXPECT_TRUE(Control<QCheckBox>(f, "OriginalBitrateBox")->isChecked());
         EXPECT_FALSE(Control<QCheckBox>(f, "AutoBitrateBox")->isChecked());
         EXPECT_EQ(IniValue(app, "OriginalBitrate"), QStringLiteral("1"));
         EXPECT_EQ(IniValue(app, "AutoBitrate"), QStringLiteral("0"));
       }},
      {"AC3 at 640", DefaultIniWith({"ACodec=1", "ABitrate=7"}),
       [](MainWindow& f, TestApp&) {
         // ABitrate is a position in the codec's list, counted from 0: 7 is the last of AC3's
         // eight, 640 Kbps.
         EXPECT_EQ(Control<DropDown>(f, "AudioCodecBox")->ItemIndex(), 1);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->count(), 8);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->Text(), QStringLiteral("640 Kbps"));
       }},
      {"AAC has no bitrate 7", DefaultIniWith({"ACodec=0", "ABitrate=7"}),
       [](MainWindow& f, TestApp& app) {
         // The same 7 is past the end of AAC's five (0 to 4). Nothing is selected, yet the file
         // keeps the 7 and is not given a replacement.
         EXPECT_EQ(Control<DropDown>(f, "AudioCodecBox")->ItemIndex(), 0);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->count(), 5);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->ItemIndex(), -1);
         EXPECT_EQ(IniValue(app, "ABitrate"), QStringLiteral("7"));
       }},
      {"unknown codec selects none", DefaultIniWith({"ACodec=3"}),
       [](MainWindow& f, TestApp&) {
         EXPECT_EQ(Control<DropDown>(f, "AudioCodecBox")->ItemIndex(), -1);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->count(), 5);
       }},
      {"bitrate that is no number", DefaultIniWith({"VBitrate=abc"}),
       [](MainWindow& f, TestApp& app) {
         // Text that is no number gives 2500, the same as a missing key, and the start stores that
         // number in place of the text.
         EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 2500);
         EXPECT_EQ(IniValue(app, "VBitrate"), QStringLiteral("2500"));
       }},
      {"bitrate below the range", DefaultIniWith({"VBitrate=100"}),
       [](MainWindow& f, TestApp& app) {
         // A number outside the range moves to the nearest end: 100 becomes 700 and, in the next
         // case, 999999 becomes 300000.
         EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 700);
         EXPECT_EQ(IniValue(app, "VBitrate"), QStringLiteral("700"));
       }},
      {"bitrate above the range", DefaultIniWith({"VBitrate=999999"}),
       [](MainWindow& f, TestApp&) { EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 300000); }},
      {"negative gain", DefaultIniWith({"Gain=-5"}),
       [](MainWindow& f, TestApp& app) {
         // The gain may be negative, down to -20: -5 is kept as it is, while the -50 of the next
         // case stops at -20.
         EXPECT_EQ(Control<SpinEdit>(f, "GainSpin")->value(), -5);
         EXPECT_EQ(IniValue(app, "Gain"), QStringLiteral("-5"));
       }},
      {"gain out of range", DefaultIniWith({"Gain=-50"}),
       [](MainWindow& f, TestApp&) { EXPECT_EQ(Control<SpinEdit>(f, "GainSpin")->value(), -20); }},
      {"unknown subtitle mode selects none", DefaultIniWith({"KeepSub=4"}),
       [](MainWindow& f, TestApp& app) {
         // An unknown mode is left alone in the file, unlike a bitrate below the range, which is
         // corrected there.
         EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->ItemIndex(), -1);
         EXPECT_EQ(IniValue(app, "KeepSub"), QStringLiteral("4"));
       }},
      {"KeepAllAudio 0 enables the audio language", DefaultIniWith({"KeepAllAudio=0"}),
       [](MainWindow& f, TestApp&) {
         EXPECT_FALSE(Control<QCheckBox>(f, "KeepAllAudioBox")->isChecked());
         EXPECT_TRUE(Control<DropDown>(f, "AudioLang")->isEnabled());
       }},
      {"stored Auto off leaves the spin to the profile", DefaultIniWith({"AutoBitrate=0", "Presets=1"}),
       [](MainWindow& f, TestApp&) {
         // At start-up the profile decides whether the spin can be used. The first start has Auto
         // ticked and the spin enabled; here Auto is off and the spin is locked.
         EXPECT_FALSE(Control<QCheckBox>(f, "AutoBitrateBox")->isChecked());
         EXPECT_FALSE(Control<SpinEdit>(f, "VBitrateSpin")->isEnabled());  // High profile locks it
       }},
      {"tune", DefaultIniWith({"Tune=2"}),
       [](MainWindow& f, TestApp&) { EXPECT_EQ(Control<DropDown>(f, "TuneBox")->ItemIndex(), 2); }},
      {"unknown tune gives None", DefaultIniWith({"Tune=9"}),
       [](MainWindow& f, TestApp&) { EXPECT_EQ(Control<DropDown>(f, "TuneBox")->ItemIndex(), 0); }},
      {"stored profile is selected and applied", DefaultIniWith({"Presets=2"}),
       [](MainWindow& f, TestApp& app) {
         EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->ItemIndex(), 2);
         // The default file holds another bitrate and MKV; the profile is applied over the stored
         // values and replaces them with 700 and MP4.
         EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 700);
         EXPECT_FALSE(Control<RadioGroup>(f, "FormatGroupBox")->isEnabled());
         EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 1);
         EXPECT_EQ(IniValue(app, "Format"), QStringLiteral("mp4"));  // the next start shows MP4 too
       }},
      {"unknown profile: box and set-up agree on Custom", DefaultIniWith({"Presets=26", "Decomb=0"}),
       [](MainWindow& f, TestApp& app) {
         // 26 names no profile, so the box shows item 12 and the custom set-up is applied, which
         // overrides the stored Decomb=0. The file keeps 26, so the stored number is not lost.
         EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->ItemIndex(), 12);
         EXPECT_TRUE(Control<QCheckBox>(f, "DecombBox")->isChecked());  // the custom set-up ticks Decomb
         EXPECT_EQ(IniValue(app, "Presets"), QStringLiteral("26"));
       }},
      {"stored built-in preset is selected and applied", DefaultIniWith({"Presets=22", "Format=mp4"}),
       [](MainWindow& f, TestApp& app) {
         EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->ItemIndex(), 22);
         EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->currentText(), QStringLiteral("H.265 MKV (archive)"));
         EXPECT_FALSE(Control<DropDown>(f, "TuneBox")->isEnabled());
         EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 0);  // the preset allows MKV only
         // The opposite of profile 2: the stored mp4 gives way to MKV, and the key is rewritten to
         // match.
         EXPECT_EQ(IniValue(app, "Format"), QStringLiteral("mkv"));
       }},
      {"keys found ignoring case",
       {"[QUILLVANE]", "format=mp4", "TUNE=1", "keepsub=2"},
       [](MainWindow& f, TestApp&) {
         EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 1);
         EXPECT_EQ(Control<DropDown>(f, "TuneBox")->ItemIndex(), 1);
         // The stored mode is one higher than the item's position: 2 selects item 1.
         EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->ItemIndex(), 1);
       }},
      {"an empty file: every key takes its missing value",
       {},
       [](MainWindow& f, TestApp& app) {
         // Missing values are not those of a new file throughout: Auto starts unticked, Original
         // ticked and the bitrate at 2500, where a new file has the two boxes the other way round
         // and 2000.
         EXPECT_EQ(Control<RadioGroup>(f, "FormatGroupBox")->ItemIndex(), 0);
         EXPECT_EQ(Control<RadioGroup>(f, "TWOpassGroupBox")->ItemIndex(),
                   1);  // "Yes" at first, then the custom set-up
         EXPECT_TRUE(Control<QCheckBox>(f, "DecombBox")->isChecked());
         EXPECT_TRUE(Control<QCheckBox>(f, "OriginalBitrateBox")->isChecked());
         EXPECT_FALSE(Control<QCheckBox>(f, "AutoBitrateBox")->isChecked());
         EXPECT_EQ(Control<SpinEdit>(f, "VBitrateSpin")->value(), 2500);
         EXPECT_TRUE(Control<QCheckBox>(f, "KeepAllAudioBox")->isChecked());
         // A missing codec and audio bitrate are those of a new file: AAC at
         // 192 kbit/s, never an empty encoder option.
         EXPECT_EQ(Control<DropDown>(f, "AudioCodecBox")->ItemIndex(), 0);
         EXPECT_EQ(Control<DropDown>(f, "ABitrateBox")->Text(), QStringLiteral("192 Kbps"));
         EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->ItemIndex(), 0);
         EXPECT_EQ(Control<DropDown>(f, "TuneBox")->ItemIndex(), 0);
         EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->ItemIndex(), 12);
         // What the start shows is stored, so the next start shows it too.
         EXPECT_EQ(IniValue(app, "AutoBitrate"), QStringLiteral("0"));
         EXPECT_EQ(IniValue(app, "OriginalBitrate"), QStringLiteral("1"));
         EXPECT_EQ(IniValue(app, "KeepAllAudio"), QStringLiteral("1"));
       }},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    // Opening for writing creates the file with nothing in it. With no file the start would write
    // the defaults, as at a first start, and the case on missing keys would test that instead.
    if (c.ini.isEmpty())
      QFile(app.Dir() + QStringLiteral("qv.ini")).open(QIODevice::WriteOnly);
    else
      app.WriteIni(c.ini);
    ASSERT_TRUE(app.Start());
    c.check(app.Form(), app);
    EXPECT_TRUE(app.Ui.Errors.isEmpty());
  }
}

struct LanguageCase {
  const char* name;
  QString interfaceLanguage;
  QStringList stored;
  QString audio;  // expected texts of the boxes; empty: no selection
  QString subtitle;
};

TEST(StoredSettings, DefaultLanguagesFollowTheInterfaceLanguage) {
  // A stored language has no effect when the interface language is not in the list: with Klingon
  // even German is dropped. An unknown stored one leaves its own box without a selection and does
  // not touch the other. Croatian also occurs within Serbo-Croatian, and the later line is the one
  // taken.
  const LanguageCase cases[] = {
      {"stored German for both", "English", {"DefaultAudioLang=German", "DefaultSubLang=German"}, "German", "German"},
      {"nothing stored", "English", {}, "English", "English"},
      {"Hungarian subtitles only", "English", {"DefaultSubLang=Hungarian"}, "English", "Hungarian"},
      {"interface language on no line", "Klingon", {"DefaultAudioLang=German", "DefaultSubLang=German"}, "", ""},
      {"stored language on no line keeps the box", "English", {"DefaultAudioLang=Elvish"}, "", "English"},
      {"last matching line wins", "Norwegian", {"DefaultSubLang=Croatian"}, "Norwegian", "Serbo-Croatian"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FileSettings s =
        LoadSettings(Ini::JoinLines(DefaultIniWith(c.stored)), TrackLanguageNames(), c.interfaceLanguage);
    EXPECT_EQ(s.AudioLang, c.audio);
    EXPECT_EQ(s.SubtitleLang, c.subtitle);
  }
}

// Chooses values on the controls of one program and expects a second one to show them. The choices
// differ from what a first start shows, so a value that fell back to its default would be noticed.
// The file is copied while the first program still runs, which means a choice must be stored when
// it is made and not at the end.
TEST(StoredSettings, ValuesChosenOnThePanelAreReadBackAtTheNextStart) {
  TestApp first;
  ASSERT_TRUE(first.Start());
  MainWindow& f = first.Form();
  ClickItem(Control<RadioGroup>(f, "FormatGroupBox"), 1);
  ClickItem(Control<RadioGroup>(f, "SubtitleGroup"), 2);
  PickText(Control<DropDown>(f, "TuneBox"), QStringLiteral("Film"));
  // The codec comes before the bitrate because choosing it replaces the list of bitrates and can
  // clear the selection.
  PickText(Control<DropDown>(f, "AudioCodecBox"), QStringLiteral("MP3"));
  PickText(Control<DropDown>(f, "ABitrateBox"), QStringLiteral("320 Kbps"));
  for (int i = 0; i < 3; ++i) Control<SpinEdit>(f, "GainSpin")->stepUp();
  Click(Control<QCheckBox>(f, "KeepAllAudioBox"));
  PickText(Control<DropDown>(f, "SubtitleLang"), QStringLiteral("Hungarian"));

  TestApp next;
  // QFile::copy does not overwrite, so this has to come before the second program starts and
  // writes a qv.ini of its own.
  ASSERT_TRUE(QFile::copy(first.Dir() + QStringLiteral("qv.ini"), next.Dir() + QStringLiteral("qv.ini")));
  // The default languages follow an interface language the language list has.
  QString error;
  // With an interface language outside the list both default languages would come out empty, as in
  // the Klingon case, and Hungarian would not be shown.
  ASSERT_TRUE(IniFile(next.Dir() + QStringLiteral("qv.ini"))
                  .WriteString(SettingsFile::Section(), QStringLiteral("Lang"), QStringLiteral("English"), &error));
  ASSERT_TRUE(next.Start());
  MainWindow& g = next.Form();
  EXPECT_EQ(Control<RadioGroup>(g, "FormatGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(Control<RadioGroup>(g, "SubtitleGroup")->ItemIndex(), 2);
  EXPECT_EQ(Control<DropDown>(g, "TuneBox")->Text(), QStringLiteral("Film"));
  EXPECT_EQ(Control<DropDown>(g, "AudioCodecBox")->Text(), QStringLiteral("MP3"));
  EXPECT_EQ(Control<DropDown>(g, "ABitrateBox")->Text(), QStringLiteral("320 Kbps"));
  EXPECT_EQ(Control<SpinEdit>(g, "GainSpin")->value(), 3);
  EXPECT_FALSE(Control<QCheckBox>(g, "KeepAllAudioBox")->isChecked());
  EXPECT_EQ(Control<DropDown>(g, "SubtitleLang")->Text(), QStringLiteral("Hungarian"));
  EXPECT_TRUE(first.Ui.Errors.isEmpty());
  EXPECT_TRUE(next.Ui.Errors.isEmpty());
}

}  // namespace
