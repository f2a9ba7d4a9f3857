/*
 * Checks how the texts of a language table reach the windows' captions, hints and choice lists,
 * and how the stored Lang key picks the table. Most tests write a language file and an ini, start
 * the program and read the controls back, so both must be on disk before Start. Marked files,
 * whose texts name their own section and position, show which text went to which control and what
 * happens when a section runs past the table. The built-in table is checked by comparing a started
 * window with one that was only constructed. One test fills a window's table directly, without
 * starting the program.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/MainWindow.h"
#include "app/CutDialog.h"
#include "tests/common/Controls.h"
#include "tests/common/TestApp.h"
#include "tests/i18n/LanguageFiles.h"
#include "tests/common/Controls.h"

namespace {

QPushButton* Button(const MainWindow& f, const char* name) { return Control<QPushButton>(f, name); }
QString CListCaption(const MainWindow& f) { return Control<QLabel>(f, "CListLbl")->text(); }

// Joined with commas so that a whole list compares as one string. Callers take items out again by
// position with section or split, which works only while no item text holds a comma itself. An
// empty box gives an empty string.
QString Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items.join(',');
}

// The same joining for a radio group, so the order of its choices is compared along with their
// texts.
QString Choices(const RadioGroup* group) {
  QStringList items;
  for (int i = 0; i < group->Count(); ++i) items << group->ItemText(i);
  return items.join(',');
}

// Every text the language table can reach, named by its target.
QStringList TargetTexts(MainWindow& f) {
  QStringList texts;
  // The kind stands before the text, so a difference between two lists shows what sort of control
  // it came from. Two windows' lists can be compared because the controls are walked in the same
  // fixed order.
  const auto add = [&](const char* target, const QString& text) { texts << QLatin1String(target) + " " + text; };
  QList<QWidget*> hinted{f.CloseBtn, f.MakeSampleBtn, f.ConvertBtn, f.OpenADiskFolderBtn,
                         f.FileListBtn, f.SetBtn,        f.MinimizeBtn};
  for (const char* name : {"AddFileBtn", "DeleteFileFromTheListBtn", "DeleteAllFileFromTheListBtn", "btFirst", "btUp",
                           "btDown", "btLast", "DecombBox", "NoCropBox", "AlwaysMakeASampleBox", "KeepAllAudioBox",
                           "GainSpin", "HomeBtn", "ShareBtn", "AutoBitrateBox", "OriginalBitrateBox", "DonateBtn",
                           "SubtitleGroup", "TuneBox"})
    hinted << Control<QWidget>(f, name);
  for (QWidget* w : hinted) add("hint", w->toolTip());
  for (const char* name : {"CListLbl", "ContainerLbl", "VideoBitrateLbl", "TwoPassLbl", "ResizeLbl", "WidthLbl",
                           "ABitrateLbl", "DefACodecLbl", "DefALangLbl", "GainLbl", "DefSubLang", "ProfilesLbl",
                           "MixdownLbl", "TuneLbl"})
    add("label", Control<QLabel>(f, name)->text());
  // DecombBox is not here, though its hint is read above: its caption does not come from the table
  // and stays "Decomb" even under a Marked file.
  for (const char* name :
       {"AutoBitrateBox", "OriginalBitrateBox", "NoCropBox", "AlwaysMakeASampleBox", "KeepAllAudioBox"})
    add("check", Control<QCheckBox>(f, name)->text());
  for (const char* name : {"TWOpassGroupBox", "SubtitleGroup"}) {
    const RadioGroup* g = Control<RadioGroup>(f, name);
    for (int i = 0; i < g->Count(); ++i) add("radio", g->ItemText(i));
  }
  for (const char* name : {"ResizeBox", "PresetsBox", "MixdownBox", "TuneBox"})
    add("items", Items(Control<DropDown>(f, name)));
  return texts;
}

// With no language file written, starting must leave the designed texts as they are. The window
// "designed" is only constructed while form has gone through Start, so a text altered on the way
// shows as a difference between their lists.
TEST(InterfaceTexts, BuiltInTableKeepsTheDesignedTexts) {
  TestApp app;
  MainWindow designed(app.Dir(), &app.Ui);
  ASSERT_TRUE(app.Start());
  MainWindow& form = app.Form();
  // One fewer than the 79 of a Marked file, because the built-in lines have no caption for the
  // conversion list; CompleteEnglish adds that one.
  EXPECT_EQ(form.Language.Texts.size(), 78);
  EXPECT_EQ(TargetTexts(form), TargetTexts(designed));
  EXPECT_EQ(app.Cut().CutPanelCapLbl->text(), "Set start and end time");
  EXPECT_EQ(form.FilterDescription, "");
  // The filter is the description, a "|" and the patterns, so with an empty description it begins
  // at the "|".
  EXPECT_TRUE(form.OpenDialogFilter.startsWith("|*.3g2;*.3gp;")) << form.OpenDialogFilter.toStdString();
  EXPECT_EQ(form.SpanelText(9), "Original");
  EXPECT_EQ(form.SpanelText(60), "");
  // The menu and the file list run in parallel: entry 0 is the built-in English, which has no file
  // and so an empty file name.
  EXPECT_EQ(form.LanguageMenu, QStringList{"English"});
  EXPECT_EQ(form.LanguageList, QStringList{""});
  // Both windows were given the same Ui, so this covers errors from either.
  EXPECT_TRUE(app.Ui.Errors.isEmpty());
}

// Starts the program with one language file installed and chosen by Lang.
void StartWith(TestApp& app, const QString& name, const QStringList& lines) {
  // The file is named after the language, since the Lang key written below is matched to a file by
  // that name. The function returns void because the ASSERT macros need it.
  testlang::WriteFile(app.Dir() + "languages/" + name + ".txt", testlang::Utf8(lines));
  app.WriteIni({"[Quillvane]", "Lang=" + name});
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Ui.Errors.isEmpty()) << app.Ui.Errors.join('\n').toStdString();
  ASSERT_EQ(app.Form().InterfaceLanguage, name);
}

// A misrouted text shows at once, as "S8" where "S7" belongs. The rows also cover texts that are
// put together: "5.1 S43" is a fixed number with a shared word, "S48:" gets its colon from the
// program, and the subtitle hint numbers three texts, one a line.
TEST(InterfaceTexts, EveryTextReachesItsTarget) {
  TestApp app;
  StartWith(app, "Marked", testlang::Marked("Marked"));
  MainWindow& f = app.Form();
  // SPANEL 9 and 10 hold a "|" in the file. The table keeps it as a carriage return, which the
  // size box takes as a break between choices and the Decomb hint shows as a new line. SPANEL
  // starts at text 19 here (3 + 8 + 8), so SpanelText(61) asks for text 80 of 79 and gets an empty
  // string.
  const struct {
    const char* target;
    QString shown, expected;
  } cases[] = {
      {"CloseBtn", f.CloseBtn->toolTip(), "G0"},
      {"MakeSampleBtn", f.MakeSampleBtn->toolTip(), "G2"},
      {"ConvertBtn", f.ConvertBtn->toolTip(), "G3"},
      {"OpenADiskFolderBtn", f.OpenADiskFolderBtn->toolTip(), "G4"},
      {"FileListBtn", f.FileListBtn->toolTip(), "G5"},
      {"SetBtn", f.SetBtn->toolTip(), "G6"},
      {"MinimizeBtn", f.MinimizeBtn->toolTip(), "G7"},
      {"CListLbl", CListCaption(f), "C0"},
      {"AddFileBtn", Button(f, "AddFileBtn")->toolTip(), "C1"},
      {"DeleteFileFromTheListBtn", Button(f, "DeleteFileFromTheListBtn")->toolTip(), "C2"},
      {"DeleteAllFileFromTheListBtn", Button(f, "DeleteAllFileFromTheListBtn")->toolTip(), "C3"},
      {"btFirst", Button(f, "btFirst")->toolTip(), "C4"},
      {"btUp", Button(f, "btUp")->toolTip(), "C5"},
      {"btDown", Button(f, "btDown")->toolTip(), "C6"},
      {"btLast", Button(f, "btLast")->toolTip(), "C7"},
      {"ContainerLbl", Control<QLabel>(f, "ContainerLbl")->text(), "S0"},
      {"VideoBitrateLbl", Control<QLabel>(f, "VideoBitrateLbl")->text(), "S1"},
      {"AutoBitrateBox", Control<QCheckBox>(f, "AutoBitrateBox")->text(), "S2"},
      {"OriginalBitrateBox", Control<QCheckBox>(f, "OriginalBitrateBox")->text(), "S3"},
      {"TwoPassLbl", Control<QLabel>(f, "TwoPassLbl")->text(), "S4"},
      {"TWOpassGroupBox 0", Control<RadioGroup>(f, "TWOpassGroupBox")->ItemText(0), "S5"},
      {"TWOpassGroupBox 1", Control<RadioGroup>(f, "TWOpassGroupBox")->ItemText(1), "S6"},
      {"ResizeLbl", Control<QLabel>(f, "ResizeLbl")->text(), "S7"},
      {"WidthLbl", Control<QLabel>(f, "WidthLbl")->text(), "S8"},
      {"ResizeBox: one choice per line", Items(Control<DropDown>(f, "ResizeBox")), "S9a,S9b"},
      {"DecombBox hint: a lone CR shows as a line break", Control<QCheckBox>(f, "DecombBox")->toolTip(), "S10a\nS10b"},
      {"DecombBox", Control<QCheckBox>(f, "DecombBox")->text(), "Decomb"},
      {"NoCropBox", Control<QCheckBox>(f, "NoCropBox")->text(), "S11"},
      {"NoCropBox hint", Control<QCheckBox>(f, "NoCropBox")->toolTip(), "S12"},
      {"AlwaysMakeASampleBox", Control<QCheckBox>(f, "AlwaysMakeASampleBox")->text(), "S13"},
      {"AlwaysMakeASampleBox hint", Control<QCheckBox>(f, "AlwaysMakeASampleBox")->toolTip(), "S14"},
      {"ABitrateLbl", Control<QLabel>(f, "ABitrateLbl")->text(), "S15"},
      {"DefACodecLbl", Control<QLabel>(f, "DefACodecLbl")->text(), "S16"},
      {"DefALangLbl", Control<QLabel>(f, "DefALangLbl")->text(), "S17"},
      {"KeepAllAudioBox", Control<QCheckBox>(f, "KeepAllAudioBox")->text(), "S18"},
      {"KeepAllAudioBox hint", Control<QCheckBox>(f, "KeepAllAudioBox")->toolTip(), "S19"},
      {"GainLbl", Control<QLabel>(f, "GainLbl")->text(), "S20"},
      {"GainSpin hint", Control<SpinEdit>(f, "GainSpin")->toolTip(), "S21"},
      {"GainUnitLbl", Control<QLabel>(f, "GainUnitLbl")->text(), "dBA"},
      {"DefSubLang", Control<QLabel>(f, "DefSubLang")->text(), "S22"},
      {"SubtitleGroup", Choices(Control<RadioGroup>(f, "SubtitleGroup")), "S39,S23,S24"},
      {"ProfilesLbl", Control<QLabel>(f, "ProfilesLbl")->text(), "S25"},
      {"PresetsBox: the classic profiles", Items(Control<DropDown>(f, "PresetsBox")).section(',', 0, 12),
       "S26,S27,iPod,iPod touch,S28,iPhone4,iPad,S29,S30,Apple TV,Apple TV 2,Apple TV 3,S31"},
      {"PresetsBox: a file without [PROFILES] keeps the English captions", Items(Control<DropDown>(f, "PresetsBox")).section(',', 13, 14),
       "General 1080p,HQ 1080p Surround"},
      {"HomeBtn", Control<QPushButton>(f, "HomeBtn")->toolTip(), "S32"},
      {"ShareBtn", Control<QPushButton>(f, "ShareBtn")->toolTip(), "S34"},
      {"AutoBitrateBox hint", Control<QCheckBox>(f, "AutoBitrateBox")->toolTip(), "S35"},
      {"OriginalBitrateBox hint", Control<QCheckBox>(f, "OriginalBitrateBox")->toolTip(), "S36"},
      {"DonateBtn", Control<QPushButton>(f, "DonateBtn")->toolTip(), "S38"},
      {"MixdownLbl", Control<QLabel>(f, "MixdownLbl")->text(), "S44"},
      {"MixdownBox", Items(Control<DropDown>(f, "MixdownBox")),
       "S41,S42,Mono,Stereo,Dolby Surround,Dolby Pro Logic II,5.1 S43,6.1 S43,7.1 S43"},
      {"SubtitleGroup hint", Control<RadioGroup>(f, "SubtitleGroup")->toolTip(), "1. S40\r\n2. S23\r\n3. S37"},
      {"FilterDescription", f.FilterDescription, "O2"},
      {"TuneBox", Items(Control<DropDown>(f, "TuneBox")), "S41,S45,S46"},
      {"TuneBox hint", Control<DropDown>(f, "TuneBox")->toolTip(), "S47"},
      {"TuneLbl", Control<QLabel>(f, "TuneLbl")->text(), "S48:"},
      {"CutPanelCapLbl", app.Cut().CutPanelCapLbl->text(), "V1"},
      {"SelFileLabel", app.Cut().SelFileLabel->text(), "No file selected"},
      {"SpanelText keeps the carriage return", f.SpanelText(9), "S9a\rS9b"},
      {"SpanelText beyond the table", f.SpanelText(61), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.target;
  EXPECT_TRUE(f.OpenDialogFilter.startsWith("O2|*.3g2;")) << f.OpenDialogFilter.toStdString();
  // Filling the box anew must leave a choice selected, here the first.
  EXPECT_EQ(Control<DropDown>(f, "ResizeBox")->currentText(), "S9a");
}

// The same English words do replace the designed ones when they come from an installed file: the
// tune caption turns from "Tune:" to "Type:", and the file filter gains the description that is
// empty under the built-in table.
TEST(InterfaceTexts, EnglishWordedFileChangesTheTextsTheBuiltInTableLeaves) {
  TestApp app;
  StartWith(app, "Testish", testlang::CompleteEnglish("Testish"));
  MainWindow& f = app.Form();
  EXPECT_EQ(Control<QLabel>(f, "TuneLbl")->text(), "Type:");
  EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->toolTip().split("\r\n"),
            QStringList({"1. Keep my own language subtitle", "2. Keep every subtitles", "3. Disable every subtitles"}));
  EXPECT_EQ(Control<QPushButton>(f, "ShareBtn")->toolTip(), "Go to my Facebook page");
  EXPECT_EQ(f.MakeSampleBtn->toolTip(), "Make a quick sample");
  EXPECT_EQ(CListCaption(f), "Conversion List");
  EXPECT_TRUE(f.OpenDialogFilter.startsWith("All supported files|*.3g2;"));
}

TEST(InterfaceTexts, ProfileCaptionsReachTheBoxAfterTheCustomProfile) {
  QStringList lines = testlang::Marked("Marked");
  // Entry n belongs to item 13 + n, after the 12 device profiles and the custom one at 12. Entry 1
  // is empty and entry 3 is absent, and both leave the English caption in place; neither counts as
  // an error, which StartWith checks.
  lines << "[PROFILES]" << "0=P0" << "1=" << "2=P2";
  TestApp app;
  StartWith(app, "Marked", lines);
  const QStringList items = Items(Control<DropDown>(app.Form(), "PresetsBox")).split(',');
  EXPECT_EQ(items.mid(12, 5), QStringList({"S31", "P0", "HQ 1080p Surround", "P2", "Chromecast 1080p60"}));
  // Captions rename items and never add or remove any: 13 classic profiles and 13 later ones.
  EXPECT_EQ(items.size(), 26);
}

TEST(InterfaceTexts, ShortSpanelSectionIsNeverReadPastTheTableEnd) {
  // The "[SPANEL]" header stands after 20 of its texts: the section starts at
  // text 39 and its texts 40 and later lie beyond the 79.
  QStringList lines = testlang::Marked("Short");
  lines.removeOne("[SPANEL]");
  // The line "19=S19" occurs once, as no other section has 20 entries. Before the header now stand
  // 3 language texts, 8 of GENERAL, 8 of CLIST and S0 to S19, which makes 39.
  lines.insert(lines.indexOf("19=S19") + 1, "[SPANEL]");
  TestApp app;
  StartWith(app, "Short", lines);
  MainWindow& f = app.Form();
  EXPECT_EQ(f.Language.Texts.size(), 79);
  EXPECT_EQ(f.Language.SpanelStart, 39);
  EXPECT_EQ(Control<QLabel>(f, "ContainerLbl")->text(), "S20");           // SPANEL 0, in the table
  // 39 + 34 is text 73. S20 to S52 fill 39 to 71, V0 is 72, so V1 is found: an index inside the
  // table is answered even when it has left its section.
  EXPECT_EQ(Control<QPushButton>(f, "ShareBtn")->toolTip(), "V1");          // SPANEL 34, in the table
  EXPECT_EQ(Control<QLabel>(f, "TuneLbl")->text(), "Tune:");              // SPANEL 48, beyond: designed text stays
  EXPECT_EQ(Control<QLabel>(f, "MixdownLbl")->text(), "Mixdown");         // SPANEL 44, beyond
  EXPECT_EQ(Control<DropDown>(f, "MixdownBox")->itemText(6), "5.1 channels");  // SPANEL 43, beyond
  // The hint is made of SPANEL 40, 23 and 37. Only 40 lies beyond the table (39 + 40 = 79), yet
  // the whole hint keeps its designed text rather than mixing the two.
  EXPECT_EQ(Control<RadioGroup>(f, "SubtitleGroup")->toolTip(),
            "1. Keep my own language subtitle\r\n2. Keep every subtitles\r\n3. Disable every subtitles");
  EXPECT_EQ(f.FilterDescription, "O2");
  // 39 + 39 is text 78, the last one; the next index is the first past the end.
  EXPECT_EQ(f.SpanelText(39), "O2");
  EXPECT_EQ(f.SpanelText(40), "");
}

TEST(InterfaceTexts, CutWindowTextWaitsForTheWindow) {
  TestApp app;
  // This window never goes through Start, so it has no cut window until SetCutWindow, and its
  // table is filled by hand.
  MainWindow form(app.Dir(), &app.Ui);
  ParseLanguageSections(form.Language, testlang::Marked("Marked"));
  form.ShowCutDialogTexts();  // no cut window yet: nothing to do
  CutDialog cut(&form);
  form.SetCutWindow(&cut);
  form.ShowCutDialogTexts();
  EXPECT_EQ(cut.CutPanelCapLbl->text(), "V1");
}

struct LangCase {
  const char* stored;  // the Lang key; null: no key
  QString name;        // the interface language chosen
  // Tells which table took effect: "Tune:" is the designed caption, so it stands wherever no file
  // was applied.
  QString tuneCaption;
  // How many times the language error message is expected.
  int errors;
};

class InterfaceLanguage : public ::testing::TestWithParam<LangCase> {};

TEST_P(InterfaceLanguage, StoredLangChoosesTheFileByTitleCasedName) {
  const LangCase& c = GetParam();
  TestApp app;
  const QString folder = app.Dir() + "languages/";
  testlang::WriteFile(folder + "German.txt", testlang::Shipped("German.txt"));
  testlang::WriteFile(folder + "Hungarian.txt", testlang::Shipped("Hungarian.txt"));
  QStringList broken = testlang::CompleteEnglish("Broken");
  // A single emptied text is enough to have the whole file refused, unlike an empty entry under
  // [PROFILES].
  broken.replace(broken.indexOf("0=Container format"), "0=");
  testlang::WriteFile(folder + "Broken.txt", testlang::Utf8(broken));
  app.WriteIni(c.stored ? QStringList{"[Quillvane]", QStringLiteral("Lang=") + c.stored} : QStringList{"[Quillvane]"});
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();

  // Without a Lang key the name comes from the system's locale, so the row's own name is not used.
  const QString name = c.stored ? c.name : MainWindow::LocaleInfo();
  EXPECT_EQ(f.InterfaceLanguage, name);
  EXPECT_EQ(Control<QLabel>(f, "TuneLbl")->text(), c.tuneCaption);
  // A list of that many copies of the message; for 0 it is empty, so any error at all fails the
  // row.
  EXPECT_EQ(app.Ui.Errors, QStringList(c.errors, kLanguageErrorMessage));
  // The built-in English and the three files. Broken is listed too, although its texts are
  // refused.
  EXPECT_EQ(f.LanguageMenu.size(), 4);
  EXPECT_EQ(f.LanguageList.size(), 4);
  const auto chosen = f.LanguageMenu.indexOf(name);
  // Klingon has no file and gives -1, and 0 is the built-in entry without a file name. Only a
  // later position has a file to compare.
  if (chosen > 0) {
    EXPECT_EQ(f.LanguageList.at(chosen), name + ".txt");
  }
}

// Upper and lower case in the key make no difference. A language without a file keeps its name and
// raises no error, while a file that cannot be used raises one. The Lang prefix keeps this suite's
// name apart from the plain InterfaceLanguage test below.
INSTANTIATE_TEST_SUITE_P(
    Lang, InterfaceLanguage,
    ::testing::Values(LangCase{"german", "German", "Typ:", 0}, LangCase{"GERMAN", "German", "Typ:", 0},
                      LangCase{"hungarian", "Hungarian", "Típus:", 0}, LangCase{"klingon", "Klingon", "Tune:", 0},
                      LangCase{"broken", "Broken", "Tune:", 1}, LangCase{nullptr, "", "Tune:", 0}));

TEST(InterfaceLanguage, GermanReachesBothWindows) {
  TestApp app;
  testlang::WriteFile(app.Dir() + "languages/German.txt", testlang::Shipped("German.txt"));
  app.WriteIni({"[Quillvane]", "Lang=german"});
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();
  EXPECT_EQ(Control<QLabel>(f, "ContainerLbl")->text(), "Containerformat");
  // Item 13 is the first after the custom profile, so this text comes from the shipped file's
  // [PROFILES] section.
  EXPECT_EQ(Control<DropDown>(f, "PresetsBox")->itemText(13), "Allgemein 1080p");
  EXPECT_EQ(CListCaption(f), "Umwandlungsliste");
  EXPECT_EQ(Control<QCheckBox>(f, "DecombBox")->toolTip(),
            "Wenn die Vorschaubilder Kammartefakte (waagerechte Linien) zeigen,\nsollte Decomb eingeschaltet werden");
  // From item 6 to the end: the three choices built from a channel number and one translated word.
  EXPECT_EQ(Items(Control<DropDown>(f, "MixdownBox")).section(',', 6), "5.1 Kanäle,6.1 Kanäle,7.1 Kanäle");
  EXPECT_TRUE(f.OpenDialogFilter.startsWith("Alle unterstützten Dateien|*.3g2;"));
  EXPECT_EQ(app.Cut().CutPanelCapLbl->text(), "Start- und Endzeit festlegen");
}

}  // namespace
