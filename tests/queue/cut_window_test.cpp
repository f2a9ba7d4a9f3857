#include <QLabel>
#include <QTest>

#include "app/widgets/TimeEdit.h"
#include "app/CutForm.h"
#include "queue/ItemSettings.h"
#include "queue/TimeTexts.h"
#include "tests/queue/QueueFixture.h"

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
  EXPECT_EQ(caption->y(), 152);
  EXPECT_EQ(app.Cut().SelFileLabel->text(), QStringLiteral("No file selected"));
}

TEST_F(QueueTest, OkStoresTheRangeOnlyIntoTheDoubleClickedFile) {
  const QStringList paths = AddFiles(2);
  TCutWindow& cut = app.Cut();
  Form().Job.CurrentFile = paths.at(0);
  Form().Job.VideoLength = QStringLiteral("01:00:00");
  Form().DecombBox->setChecked(!Form().VideoItem(1).Decomb);

  cut.StartEdit->SetText(QStringLiteral("00:10:00"));
  cut.StopEdit->SetText(QStringLiteral("00:20:00"));
  cut.OkBtnClick();
  EXPECT_EQ(cut.result(), QDialog::Accepted);
  EXPECT_EQ(Form().VideoItem(0).CutStart, QStringLiteral("00:10:00"));
  EXPECT_EQ(Form().VideoItem(0).CutStop, QStringLiteral("00:20:00"));
  EXPECT_TRUE(Form().VideoItem(1).CutStart.isEmpty());
  EXPECT_TRUE(Form().VideoItem(1).CutStop.isEmpty());
  // The panel went into every item first.
  EXPECT_EQ(Form().VideoItem(1).Decomb, Form().DecombBox->isChecked());

  // Minutes typed into an empty start edit: blanks read as "0".
  cut.StartEdit->SetText(TimeEdit::EmptyText());
  cut.StartEdit->setCursorPosition(3);
  QTest::keyClicks(cut.StartEdit, QStringLiteral("15"));
  cut.StopEdit->SetText(QStringLiteral("01:00:00"));
  cut.OkBtnClick();
  EXPECT_EQ(Form().VideoItem(0).CutStart, QStringLiteral("00:15:00"));
  EXPECT_EQ(Form().VideoItem(0).CutStop, QStringLiteral("01:00:00"));

  // Back to the whole file: the range is cleared.
  cut.StartEdit->SetText(TimeEdit::EmptyText());
  cut.OkBtnClick();
  EXPECT_TRUE(Form().VideoItem(0).CutStart.isEmpty());
  EXPECT_TRUE(Form().VideoItem(0).CutStop.isEmpty());
}

TEST_F(QueueTest, ApplyItemSettingsPutsTheItemOnThePanel) {
  AddFiles(1);
  TData& item = Form().VideoItem(0);
  item.Presets = -1;
  item.TwoPass = true;
  item.ResizeBoxCount = 15;
  item.Resize = 1280;
  item.AudioCodec = 5;
  item.SubSettings = 2;
  item.AudioLang = QStringLiteral("Hungarian");
  item.StartTime = *TimeOfDayFromText(QStringLiteral("0:10:00"));
  item.StopTime = *TimeOfDayFromText(QStringLiteral("1:32:10"));
  const int choicesBefore = Form().ResizeBox->count();
  Form().CutWindow->StopEdit->SetText(QStringLiteral("00:00:00"));  // holds a valid time

  Form().ApplyItemSettings(item);

  EXPECT_EQ(item.ResizeBoxCount, 11);
  ASSERT_EQ(Form().ResizeBox->count(), choicesBefore + 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Form().ResizeBox->itemText(choicesBefore + i), ResizeChoiceTable().at(i));
  EXPECT_EQ(Form().ResizeBox->ItemIndex(), 5);  // counted from the top of the box
  EXPECT_EQ(Form().PresetsBox->ItemIndex(), 12);
  EXPECT_EQ(Form().TWOpassGroupBox->ItemIndex(), 1);
  EXPECT_EQ(Form().AudioCodecBox->ItemIndex(), 0);
  EXPECT_EQ(Form().SubtitleGroup->ItemIndex(), 1);
  EXPECT_EQ(Form().AudioLang->Text(), QStringLiteral("Hungarian"));
  EXPECT_EQ(Form().CutWindow->StartEdit->Text(), TimeEdit::EmptyText());  // an empty edit is left alone
  EXPECT_EQ(Form().CutWindow->StopEdit->Text(), QStringLiteral("01:32:10"));
}

TEST_F(QueueTest, CaptureTakesTheCutTimesTheLastProbeRead) {
  AddFiles(1);
  EXPECT_EQ(Form().VideoItem(0).StopTime, 0.0);  // no probe yet: "::" is no time
  JobState& job = Form().Job;
  job.StopHour = QStringLiteral("1");
  job.StopMin = QStringLiteral("32");
  job.StopSec = QStringLiteral("10");
  Form().ResizeBox->SetText(QStringLiteral("800 px"));
  Form().VideoItem(0).Resize = 640;
  Form().GeneralUpdateVideoSettings();
  EXPECT_EQ(TimeTextFromDay(Form().VideoItem(0).StopTime), QStringLiteral("01:32:10"));
  EXPECT_EQ(Form().VideoItem(0).Resize, 640);  // an unlisted width leaves it
}
