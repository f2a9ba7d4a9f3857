#include <QLabel>
#include <QTest>

#include "app/widgets/TimeEdit.h"
#include "app/CutDialog.h"
#include "settings/ItemSettings.h"
#include "tests/queue/QueueFixture.h"
#include "tests/common/Controls.h"
#include "app/panels/SettingsPanel.h"

TEST_F(QueueTest, TimeEditsKeepBlanksForUnfilledPlaces) {
  TimeEdit* start = app.Cut().StartEdit;
  EXPECT_EQ(start->Text(), QStringLiteral("  :  :  "));
  EXPECT_EQ(app.Cut().StopEdit->Text(), QStringLiteral("  :  :  "));
  start->setCursorPosition(3);
  QTest::keyClicks(start, QStringLiteral("15"));
  EXPECT_EQ(start->Text(), QStringLiteral("  :15:  "));
  QTest::keyClicks(start, QStringLiteral("x"));  // only digits
  EXPECT_EQ(start->Text(), QStringLiteral("  :15:  "));
}

TEST_F(QueueTest, CaptionIsCentred) {
  QLabel* caption = app.Cut().CutPanelCapLbl;
  EXPECT_EQ(caption->text(), QStringLiteral("Set start and end time"));
  EXPECT_EQ(caption->x(), app.Cut().width() / 2 - caption->width() / 2);
  EXPECT_EQ(caption->y(), 296);
  EXPECT_EQ(app.Cut().SelFileLabel->text(), QStringLiteral("No file selected"));
}

TEST_F(QueueTest, OkStoresTheRangeOnlyIntoTheFileItWasOpenedFor) {
  const QStringList paths = AddFiles(2);
  CutDialog& cut = app.Cut();
  const QString length = QStringLiteral("01:00:00");
  cut.ShowRange(paths.at(0), std::nullopt, 3600);
  EXPECT_EQ(cut.StopEdit->Text(), length);
  const FileSettings before = Form().VideoAt(1).Settings;

  cut.StartEdit->SetText(QStringLiteral("00:10:00"));
  cut.StopEdit->SetText(QStringLiteral("00:20:00"));
  cut.OkBtnClick();
  EXPECT_EQ(cut.result(), QDialog::Accepted);
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{600, 1200}));
  EXPECT_FALSE(Form().VideoAt(1).Settings.Cut.has_value());
  // Nothing but the range changes.
  EXPECT_EQ(ItemSettingsSummary(Form().VideoAt(1).Settings), ItemSettingsSummary(before));

  // Minutes typed into an empty start edit: blanks read as "0".
  cut.StartEdit->SetText(TimeEdit::EmptyText());
  cut.StartEdit->setCursorPosition(3);
  QTest::keyClicks(cut.StartEdit, QStringLiteral("15"));
  cut.StopEdit->SetText(length);
  cut.OkBtnClick();
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{900, 3600}));

  // Back to the whole file: the range is cleared.
  cut.StartEdit->SetText(TimeEdit::EmptyText());
  cut.OkBtnClick();
  EXPECT_FALSE(Form().VideoAt(0).Settings.Cut.has_value());
  EXPECT_FALSE(Form().VideoAt(1).Settings.Cut.has_value());
}

TEST_F(QueueTest, ShowRangeFillsTheWindowForOneFile) {
  const QStringList paths = AddFiles(1);
  CutDialog& cut = app.Cut();
  cut.ShowRange(paths.at(0), CutRange{5, 65}, 120);
  EXPECT_EQ(cut.SelFileLabel->text(), QStringLiteral("File: f0.mkv"));
  EXPECT_EQ(cut.StartEdit->Text(), QStringLiteral("00:00:05"));
  EXPECT_EQ(cut.StopEdit->Text(), QStringLiteral("00:01:05"));
  // OK unchanged keeps that range; its length decides what the whole file is.
  cut.OkBtnClick();
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{5, 65}));
  cut.ShowRange(paths.at(0), std::nullopt, 120);
  EXPECT_EQ(cut.StartEdit->Text(), QStringLiteral("00:00:00"));
  EXPECT_EQ(cut.StopEdit->Text(), QStringLiteral("00:02:00"));
  cut.OkBtnClick();
  EXPECT_FALSE(Form().VideoAt(0).Settings.Cut.has_value());
}

// A stop before the start, or at it, would reach the encoder as a negative
// or empty length, which it ignores and converts the whole rest of the file.
TEST_F(QueueTest, OkRefusesAStopThatIsNotAfterTheStart) {
  const QStringList paths = AddFiles(1);
  CutDialog& cut = app.Cut();
  Form().StoreCutRange(paths.at(0), CutRange{60, 120});
  cut.ShowRange(paths.at(0), CutRange{60, 120}, 3600);
  cut.open();
  for (const char* stop : {"00:00:30", "00:01:00", "  :  :  "}) {
    cut.StopEdit->SetText(QString::fromLatin1(stop));
    cut.OkBtnClick();
    EXPECT_TRUE(cut.isVisible()) << stop;
    EXPECT_EQ(cut.RangeRefusedLbl->text(), QStringLiteral("The end must come after the start.")) << stop;
    EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{60, 120})) << stop;
  }
  // Typing clears the message; a stop after the start is taken.
  cut.StopEdit->setCursorPosition(3);
  QTest::keyClicks(cut.StopEdit, QStringLiteral("05"));
  EXPECT_EQ(cut.RangeRefusedLbl->text(), QString());
  cut.OkBtnClick();
  EXPECT_FALSE(cut.isVisible());
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{60, 300}));
}

// A start at or after the file's end leaves nothing to convert: the encoder
// makes an output too short for its check, and the conversion fails as
// incomplete. The window knows the length and refuses it as it refuses a
// stop before the start; a stop past the end is the encoder's end.
TEST_F(QueueTest, OkRefusesAStartAtOrAfterTheFilesEnd) {
  const QStringList paths = AddFiles(1);
  CutDialog& cut = app.Cut();
  const QString pastTheEnd = QStringLiteral("The start must come before the file's end.");
  const QString stopFirst = QStringLiteral("The end must come after the start.");
  const struct {
    const char* start;
    const char* stop;
    QString refusal;  // none: taken
    std::optional<CutRange> stored;
  } cases[] = {
      {"00:01:00", "00:02:00", pastTheEnd, CutRange{2, 8}},
      {"00:00:20", "00:00:30", pastTheEnd, CutRange{2, 8}},  // at the end
      {"00:00:21", "00:00:20", pastTheEnd, CutRange{2, 8}},
      {"00:00:15", "00:00:10", stopFirst, CutRange{2, 8}},
      {"00:00:19", "00:00:30", QString(), CutRange{19, 30}},  // the last second, to the end
      {"00:00:05", "00:02:00", QString(), CutRange{5, 120}},
      {"00:00:00", "00:00:20", QString(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "-" + c.stop);
    Form().StoreCutRange(paths.at(0), CutRange{2, 8});
    cut.ShowRange(paths.at(0), CutRange{2, 8}, 20);
    cut.open();
    cut.StartEdit->SetText(QString::fromLatin1(c.start));
    cut.StopEdit->SetText(QString::fromLatin1(c.stop));
    cut.OkBtnClick();
    EXPECT_EQ(cut.isVisible(), !c.refusal.isEmpty());
    EXPECT_EQ(cut.RangeRefusedLbl->text(), c.refusal);
    EXPECT_EQ(Form().VideoAt(0).Settings.Cut, c.stored);
    cut.close();
  }
}

// A file whose length the library did not give (0 s) has no end to check.
TEST_F(QueueTest, AFileOfUnknownLengthTakesAnyStartBeforeTheStop) {
  const QStringList paths = AddFiles(1);
  CutDialog& cut = app.Cut();
  cut.ShowRange(paths.at(0), std::nullopt, 0);
  cut.open();
  cut.StartEdit->SetText(QStringLiteral("00:01:00"));
  cut.StopEdit->SetText(QStringLiteral("00:02:00"));
  cut.OkBtnClick();
  EXPECT_FALSE(cut.isVisible());
  EXPECT_EQ(cut.RangeRefusedLbl->text(), QString());
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{60, 120}));
}

// The handlers of the check boxes, groups and spin run as for a user's
// change.
TEST_F(QueueTest, ShowOnPanelPutsTheSettingsOnThePanel) {
  AddFiles(1);
  Form().FillResizeChoices(1920);  // "Original" and 240 to 1920 px
  FileSettings settings = Form().SettingsView->Read();
  settings.Presets = -1;
  settings.TwoPass = true;
  settings.Resize = 1280;
  settings.AudioCodec = 5;
  settings.AudioBitrate = 256;
  settings.SubSettings = 2;
  settings.AudioLang = QStringLiteral("Hungarian");
  settings.Mixdown = 3;
  settings.Gain = -4;
  settings.Cut = CutRange{10, 20};

  Form().SettingsView->Show(settings);

  EXPECT_EQ(Control<DropDown>(Form(), "ResizeBox")->count(), 7);
  EXPECT_EQ(Control<DropDown>(Form(), "ResizeBox")->ItemIndex(), 5);
  EXPECT_EQ(Control<DropDown>(Form(), "ResizeBox")->Text(), QStringLiteral("1280 px"));
  EXPECT_EQ(Control<DropDown>(Form(), "PresetsBox")->ItemIndex(), 12);
  EXPECT_EQ(Control<RadioGroup>(Form(), "TWOpassGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(Control<DropDown>(Form(), "AudioCodecBox")->ItemIndex(), -1);  // a value naming no codec shows none
  EXPECT_EQ(Control<DropDown>(Form(), "ABitrateBox")->Text(), QStringLiteral("256 Kbps"));
  EXPECT_EQ(Control<RadioGroup>(Form(), "SubtitleGroup")->ItemIndex(), 1);
  EXPECT_EQ(Control<DropDown>(Form(), "AudioLang")->Text(), QStringLiteral("Hungarian"));
  EXPECT_EQ(Control<DropDown>(Form(), "MixdownBox")->ItemIndex(), 3);
  EXPECT_EQ(Control<SpinEdit>(Form(), "GainSpin")->value(), -4);
  // Read back, the panel is the value shown, except what it cannot hold.
  const FileSettings read = Form().SettingsView->Read();
  EXPECT_EQ(read.Presets, 12);
  EXPECT_EQ(read.AudioCodec, -1);
  EXPECT_EQ(read.Resize, 1280);
  EXPECT_EQ(read.AudioBitrate, 256);
  EXPECT_EQ(read.Mixdown, 3);
  EXPECT_EQ(read.Gain, -4);
  EXPECT_FALSE(read.Cut.has_value());
  // Showing a value runs no handler: the listed file keeps its settings.
  EXPECT_EQ(ItemSettingsSummary(Form().VideoAt(0).Settings), ItemSettingsSummary(Form().Settings));

  // A width the box does not offer, or an unknown audio bitrate, leaves the selection.
  settings.Resize = 3840;
  settings.AudioBitrate = 100;
  Form().SettingsView->Show(settings);
  EXPECT_EQ(Control<DropDown>(Form(), "ResizeBox")->Text(), QStringLiteral("1280 px"));
  EXPECT_EQ(Control<DropDown>(Form(), "ABitrateBox")->ItemIndex(), -1);
}

TEST_F(QueueTest, SettingsGivenToTheListKeepEachItemsRangeAndAnAudioBitrateOfItsOwn) {
  const QStringList paths = AddFiles(2);
  Form().StoreCutRange(paths.at(0), CutRange{60, 120});
  FileSettings own = Form().VideoAt(0).Settings;
  own.AudioBitrate = 448;
  Form().List.SetSettings(paths.at(0), own);
  Form().Settings.AudioBitrate = 0;  // a codec switch that selects no bitrate
  Form().Settings.Decomb = !Form().Settings.Decomb;

  Form().List.SetAllSettings(Form().Settings);

  EXPECT_EQ(Form().VideoAt(0).Settings.AudioBitrate, 448);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Form().VideoAt(i).Settings.Decomb, Form().Settings.Decomb) << i;
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{60, 120}));
  EXPECT_FALSE(Form().VideoAt(1).Settings.Cut.has_value());
}
