#include <QSignalBlocker>

#include "app/MainWindow.h"
#include "settings/ItemSettings.h"
#include "settings/PanelRules.h"
#include "settings/Profiles.h"

// The one place where the settings panel and a settings value meet. Showing
// a value runs no handler and writes nothing; what depends on a value's
// change (the bitrate spin locked by "Auto", the audio language by "Keep
// every audio", the controls a profile locks) follows the change as shown.

FileSettings MainWindow::ReadPanel() const {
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

void MainWindow::ShowOnPanel(const FileSettings& s) {
  std::vector<QSignalBlocker> blocked;
  for (QObject* control : std::initializer_list<QObject*>{
           PresetsBox, FormatGroupBox, VBitrateSpin, AutoBitrateBox, OriginalBitrateBox, TWOpassGroupBox, ResizeBox,
           DecombBox, NoCropBox, TuneBox, AlwaysMakeASampleBox, AudioCodecBox, ABitrateBox, AudioLang,
           KeepAllAudioBox, SubtitleLang, SubtitleGroup, MixdownBox, GainSpin})
    blocked.emplace_back(control);
  const FileSettings before = Shown;
  const bool first = !PanelShown;
  PanelShown = true;
  Shown = s;
  Shown.Cut.reset();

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
  AudioCodecBox->SetItemIndex(s.AudioCodec >= 0 && s.AudioCodec <= 2 ? s.AudioCodec : -1);
  if (first || before.AudioCodec != s.AudioCodec) FillAudioBitrateChoices();
  const int bitrate = AudioBitrateIndex(s.AudioBitrate);
  ABitrateBox->SetItemIndex(bitrate < ABitrateBox->count() ? bitrate : -1);
  AudioLang->SetText(s.AudioLang);
  KeepAllAudioBox->setChecked(s.KeepAllAudio);
  SubtitleLang->SetText(s.SubtitleLang);
  SubtitleGroup->SetItemIndex(s.SubSettings >= 1 && s.SubSettings <= 3 ? s.SubSettings - 1 : -1);
  if (s.Mixdown >= 0 && s.Mixdown < MixdownBox->count()) MixdownBox->SetItemIndex(s.Mixdown);
  GainSpin->setValue(s.Gain);

  if (first || before.AutoBitrate != s.AutoBitrate) VBitrateSpin->setEnabled(!s.AutoBitrate);
  if (first || before.KeepAllAudio != s.KeepAllAudio) AudioLang->setEnabled(!s.KeepAllAudio);
  if (first || before.Presets != s.Presets) ApplyProfileEnabling(s.Presets);
}

// An edit: the session takes it, and the panel shows the value it was
// showing (the person's, or a batch file's) with the same change.
void MainWindow::ApplyEdit(const SettingsEdit& edit) {
  QString error;
  // The control keeps its new state; the user learns once per start that
  // the file is not written, rather than at every change.
  if (!Core->Apply(edit, &error) && SettingsWriteReports.ShouldReport()) Ui->ShowNotice(this, error);
  ShowOnPanel(edit(Shown));
}
