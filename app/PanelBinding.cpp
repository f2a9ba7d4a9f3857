#include "app/qvmainf.h"
#include "queue/ItemSettings.h"
#include "settings/Profiles.h"

// The one place where the settings panel and a file's settings value meet.

FileSettings TForm1::ReadPanel() const {
  FileSettings s;
  s.Presets = PresetsBox->ItemIndex();
  s.FileFormat = FormatGroupBox->ItemIndex();
  s.VideoBitrate = VBitrateSpin->value();
  s.AutoBitrate = AutoBitrateBox->isChecked() && !OriginalBitrateBox->isChecked();
  s.OriginalBitrate = OriginalBitrateBox->isChecked() && !AutoBitrateBox->isChecked();
  s.TwoPass = TWOpassGroupBox->ItemIndex() == 1;
  s.Resize = ResizeWidthFromText(ResizeBox->Text()).value_or(0);
  s.ResizeBoxCount = ResizeBox->count();
  s.Decomb = DecombBox->isChecked();
  s.NoCrop = NoCropBox->isChecked();
  s.Tune = TuneBox->ItemIndex();
  s.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked();
  s.AudioBitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex()).value_or(0);
  s.AudioCodec = AudioCodecBox->ItemIndex();
  s.AudioLang = AudioLang->Text();
  s.KeepAllAudio = KeepAllAudioBox->isChecked();
  s.SubtitleLang = SubtitleLang->Text();
  s.SubSettings = SubtitleGroup->ItemIndex() + 1;
  s.Mixdown = MixdownBox->ItemIndex();
  s.Gain = GainSpin->value();
  return s;
}

void TForm1::GeneralUpdateVideoSettings() {
  const FileSettings panel = ReadPanel();
  for (VideoItem& item : Videos) {
    FileSettings copy = panel;
    // A width or audio bitrate the box does not show now stays as it was.
    if (!ResizeWidthFromText(ResizeBox->Text())) copy.Resize = item.Settings.Resize;
    if (!AudioBitrateForIndex(ABitrateBox->ItemIndex())) copy.AudioBitrate = item.Settings.AudioBitrate;
    copy.Cut = item.Settings.Cut;
    item.Settings = copy;
  }
}

// The controls' handlers run as for a user's change, and some of them copy
// the panel into the items; the value shown is a copy, so they cannot change
// what is being shown.
void TForm1::ShowOnPanel(const FileSettings& s) {
  PresetsBox->SetItemIndex(s.Presets >= 0 && s.Presets < Profiles::kProfileCount ? s.Presets : Profiles::kCustomProfile);
  FormatGroupBox->SetItemIndex(s.FileFormat);
  VBitrateSpin->setValue(s.VideoBitrate);
  AutoBitrateBox->setChecked(s.AutoBitrate);
  OriginalBitrateBox->setChecked(s.OriginalBitrate);
  TWOpassGroupBox->SetItemIndex(s.TwoPass ? 1 : 0);
  if (const int position = ResizeChoicePosition(s.Resize); position >= 0 && position < ResizeBox->count())
    ResizeBox->SetItemIndex(position);
  DecombBox->setChecked(s.Decomb);
  NoCropBox->setChecked(s.NoCrop);
  TuneBox->SetItemIndex(s.Tune);
  AlwaysMakeASampleBox->setChecked(s.AlwaysMakeASample);
  AudioCodecBox->SetItemIndex(s.AudioCodec >= 0 && s.AudioCodec <= 2 ? s.AudioCodec : 0);
  FillAudioBitrateChoices();
  if (const int index = AudioBitrateIndex(s.AudioBitrate); index >= 0) ABitrateBox->SetItemIndex(index);
  AudioLang->SetText(s.AudioLang);
  KeepAllAudioBox->setChecked(s.KeepAllAudio);
  SubtitleLang->SetText(s.SubtitleLang);
  if (s.SubSettings >= 1 && s.SubSettings <= 3) SubtitleGroup->SetItemIndex(s.SubSettings - 1);
  if (s.Mixdown >= 0 && s.Mixdown < MixdownBox->count()) MixdownBox->SetItemIndex(s.Mixdown);
  GainSpin->setValue(s.Gain);
}
