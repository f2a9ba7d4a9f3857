#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "queue/CutForm.h"
#include "queue/ItemSettings.h"
#include "queue/TimeTexts.h"
#include "queue/VideoItem.h"

// The panel is the working copy of the settings; every item keeps a snapshot
// of it. These three operations move settings between the two.

void TForm1::CaptureItemSettings(TData& item) {
  item.Presets = PresetsBox->ItemIndex();
  item.FileFormat = FormatGroupBox->ItemIndex();
  item.VideoBitrate = VBitrateSpin->value();
  item.AutoBitrate = AutoBitrateBox->isChecked() && !OriginalBitrateBox->isChecked();
  item.OriginalBitrate = OriginalBitrateBox->isChecked() && !AutoBitrateBox->isChecked();
  item.TwoPass = TWOpassGroupBox->ItemIndex() == 1;
  if (const auto width = ResizeWidthFromText(ResizeBox->Text())) item.Resize = *width;
  item.ResizeBoxCount = ResizeBox->count();
  item.Decomb = DecombBox->isChecked();
  item.NoCrop = NoCropBox->isChecked();
  item.Tune = TuneBox->ItemIndex();
  item.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked();
  if (const auto kbps = AudioBitrateForIndex(ABitrateBox->ItemIndex())) item.AudioBitrate = *kbps;
  item.AudioCodec = AudioCodecBox->ItemIndex();
  item.AudioLang = AudioLang->Text();
  item.KeepAllAudio = KeepAllAudioBox->isChecked();
  item.SubtitleLang = SubtitleLang->Text();
  item.SubSettings = SubtitleGroup->ItemIndex() + 1;
  // The cut times as the last probe read the cut window; before any probe
  // the parts are empty and the item keeps its times.
  const QString colon = QStringLiteral(":");
  if (const auto start = TimeOfDayFromText(Job.StartHour + colon + Job.StartMin + colon + Job.StartSec))
    item.StartTime = *start;
  if (const auto stop = TimeOfDayFromText(Job.StopHour + colon + Job.StopMin + colon + Job.StopSec))
    item.StopTime = *stop;
}

void TForm1::GeneralUpdateVideoSettings() {
  for (auto& item : VideoFilesList) CaptureItemSettings(*item);
}

// Check boxes, radio groups and the spin run their handlers when their value
// changes, and several handlers copy the panel into every item, this one
// included. So each step reads the item afresh rather than from a copy: the
// later steps see what the handlers of the earlier ones left in it.
void TForm1::ApplyItemSettings(TData& item) {
  PresetsBox->SetItemIndex(item.Presets >= 0 && item.Presets <= 12 ? item.Presets : 12);
  FormatGroupBox->SetItemIndex(item.FileFormat);
  VBitrateSpin->setValue(item.VideoBitrate);
  AutoBitrateBox->setChecked(item.AutoBitrate);
  OriginalBitrateBox->setChecked(item.OriginalBitrate);
  TWOpassGroupBox->SetItemIndex(item.TwoPass ? 1 : 0);
  if (item.ResizeBoxCount > 11) item.ResizeBoxCount = 11;
  // The choices already in the box stay; the table is appended.
  for (int i = 0; i < item.ResizeBoxCount; ++i) ResizeBox->addItem(ResizeChoiceTable().at(i));
  if (const int position = ResizeChoicePosition(item.Resize); position >= 0) ResizeBox->SetItemIndex(position);
  DecombBox->setChecked(item.Decomb);
  NoCropBox->setChecked(item.NoCrop);
  TuneBox->SetItemIndex(item.Tune);
  AlwaysMakeASampleBox->setChecked(item.AlwaysMakeASample);
  AudioCodecBox->SetItemIndex(item.AudioCodec >= 0 && item.AudioCodec <= 2 ? item.AudioCodec : 0);
  FillAudioBitrateChoices();
  if (const int index = AudioBitrateIndex(item.AudioBitrate); index >= 0) ABitrateBox->SetItemIndex(index);
  AudioLang->SetText(item.AudioLang);
  KeepAllAudioBox->setChecked(item.KeepAllAudio);
  SubtitleLang->SetText(item.SubtitleLang);
  if (item.SubSettings >= 1 && item.SubSettings <= 3) SubtitleGroup->SetItemIndex(item.SubSettings - 1);
  // An edit that holds no valid time (the empty "  :  :  ") is left alone.
  if (CutWindow) {
    if (IsValidTime(CutWindow->StartEdit->Text())) CutWindow->StartEdit->SetText(TimeTextFromDay(item.StartTime));
    if (IsValidTime(CutWindow->StopEdit->Text())) CutWindow->StopEdit->SetText(TimeTextFromDay(item.StopTime));
  }
}
