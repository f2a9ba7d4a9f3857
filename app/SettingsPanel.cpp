// The settings panel's handlers: each runs on a person's edit of its
// control only, works out what the edit means for the settings value and
// hands it to ApplyEdit, which writes the keys that changed.

#include "app/MainWindow.h"
#include "queue/ItemSettings.h"
#include "settings/PanelRules.h"

void MainWindow::ConnectSettingsHandlers() {
  // Check boxes and spins report their changes by code too, but the panel
  // shows values with their signals blocked, so each of these is a person's.
  const std::pair<QCheckBox*, void (MainWindow::*)()> checks[] = {
      {DecombBox, &MainWindow::DecombBoxClick},
      {NoCropBox, &MainWindow::NoCropBoxClick},
      {AlwaysMakeASampleBox, &MainWindow::AlwaysMakeASampleBoxClick},
      {AutoBitrateBox, &MainWindow::AutoBitrateBoxClick},
      {OriginalBitrateBox, &MainWindow::OriginalBitrateBoxClick},
      {KeepAllAudioBox, &MainWindow::KeepAllAudioBoxClick}};
  for (const auto& [box, handler] : checks) connect(box, &QCheckBox::toggled, this, handler);

  connect(FormatGroupBox, &RadioGroup::Clicked, this, &MainWindow::FormatGroupBoxClick);
  connect(TWOpassGroupBox, &RadioGroup::Clicked, this, &MainWindow::TWOpassGroupBoxClick);
  connect(SubtitleGroup, &RadioGroup::Clicked, this, &MainWindow::SubtitleGroupClick);

  connect(VBitrateSpin, &QSpinBox::valueChanged, this, &MainWindow::VBitrateSpinChange);
  connect(VBitrateSpin, &SpinEdit::TopClicked, this, &MainWindow::VBitrateSpinTopClick);
  connect(VBitrateSpin, &SpinEdit::BottomClicked, this, &MainWindow::VBitrateSpinBottomClick);
  connect(GainSpin, &QSpinBox::valueChanged, this, &MainWindow::GainSpinChange);

  const std::pair<DropDown*, void (MainWindow::*)()> drops[] = {
      {AudioCodecBox, &MainWindow::AudioCodecBoxChange}, {ABitrateBox, &MainWindow::ABitrateBoxChange},
      {TuneBox, &MainWindow::TuneBoxChange},             {ResizeBox, &MainWindow::ResizeBoxChange},
      {MixdownBox, &MainWindow::MixdownBoxChange},       {AudioLang, &MainWindow::AudioLangChange},
      {SubtitleLang, &MainWindow::SubtitleLangChange},   {PresetsBox, &MainWindow::PresetsBoxChange}};
  for (const auto& [box, handler] : drops) connect(box, &DropDown::UserChanged, this, handler);
}

void MainWindow::FormatGroupBoxClick() {
  FileSettings s = Shown;
  s.FileFormat = FormatGroupBox->ItemIndex();
  ApplyEdit(s);
}

void MainWindow::TWOpassGroupBoxClick() {
  FileSettings s = Shown;
  s.TwoPass = TWOpassGroupBox->ItemIndex() == 1;
  ApplyEdit(s);
}

// Decomb, "Keep every audio" and the subtitle mode are stored for the next
// files; the files listed keep theirs.
void MainWindow::DecombBoxClick() {
  FileSettings s = Shown;
  s.Decomb = DecombBox->isChecked();
  ApplyEdit(s, false);
}

void MainWindow::NoCropBoxClick() {
  FileSettings s = Shown;
  s.NoCrop = NoCropBox->isChecked();
  ApplyEdit(s);
}

void MainWindow::AlwaysMakeASampleBoxClick() {
  FileSettings s = Shown;
  s.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked();
  ApplyEdit(s);
}

// "Auto" and "Original bitrate" exclude each other: ticking one unticks the
// other. Unticking "Original" puts back the bitrate the last probe planned.
void MainWindow::AutoBitrateBoxClick() {
  FileSettings s = Shown;
  s.AutoBitrate = AutoBitrateBox->isChecked();
  if (s.AutoBitrate && s.OriginalBitrate) {
    s.OriginalBitrate = false;
    if (const auto bitrate = PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg)) s.VideoBitrate = *bitrate;
  }
  ApplyEdit(s);
}

void MainWindow::OriginalBitrateBoxClick() {
  FileSettings s = Shown;
  s.OriginalBitrate = OriginalBitrateBox->isChecked();
  const auto bitrate = s.OriginalBitrate ? PanelRules::BitrateOnOriginalTicked(StreamBitrate, VideoBitrateArg)
                                         : PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg);
  if (bitrate) s.VideoBitrate = *bitrate;
  if (s.OriginalBitrate) s.AutoBitrate = false;
  ApplyEdit(s);
}

void MainWindow::VBitrateSpinChange() {
  FileSettings s = Shown;
  s.VideoBitrate = VBitrateSpin->value();
  ApplyEdit(s);
}

// A step of the bitrate by hand means the user chooses the bitrate.
void MainWindow::VBitrateSpinTopClick() {
  FileSettings s = Shown;
  s.AutoBitrate = false;
  ApplyEdit(s);
}

void MainWindow::VBitrateSpinBottomClick() { VBitrateSpinTopClick(); }

void MainWindow::GainSpinChange() {
  FileSettings s = Shown;
  s.Gain = GainSpin->value();
  ApplyEdit(s);
}

void MainWindow::KeepAllAudioBoxClick() {
  FileSettings s = Shown;
  s.KeepAllAudio = KeepAllAudioBox->isChecked();
  ApplyEdit(s, false);
}

// A switch of codec selects "192 Kbps" for AAC and MP3 and no bitrate for
// AC3, whose choice the user then makes.
void MainWindow::AudioCodecBoxChange() {
  FileSettings s = Shown;
  s.AudioCodec = AudioCodecBox->ItemIndex();
  if (s.AudioCodec < 0) {  // typed text: no bitrate until a codec is picked
    FillAudioBitrateChoices();
    return;
  }
  s.AudioBitrate = AudioBitrateForIndex(PanelRules::AudioBitrateAfterCodecSwitch(s.AudioCodec)).value_or(0);
  ApplyEdit(s);
}

void MainWindow::ABitrateBoxChange() {
  const auto bitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex());
  if (!bitrate) return;
  FileSettings s = Shown;
  s.AudioBitrate = *bitrate;
  ApplyEdit(s);
}

void MainWindow::TuneBoxChange() {
  FileSettings s = Shown;
  s.Tune = TuneBox->ItemIndex();
  ApplyEdit(s);
}

// A width chosen by the user is kept when the next source is probed.
void MainWindow::ResizeBoxChange() {
  WidthChosen = true;
  FileSettings s = Shown;
  s.Resize = ResizeWidthFromText(ResizeBox->Text()).value_or(s.Resize);
  s.ResizeBoxCount = ResizeBox->count();
  ApplyEdit(s);
}

void MainWindow::MixdownBoxChange() {
  FileSettings s = Shown;
  s.Mixdown = MixdownBox->ItemIndex();
  ApplyEdit(s);
}

void MainWindow::AudioLangChange() {
  FileSettings s = Shown;
  s.AudioLang = AudioLang->Text();
  ApplyEdit(s);
}

void MainWindow::SubtitleLangChange() {
  FileSettings s = Shown;
  s.SubtitleLang = SubtitleLang->Text();
  ApplyEdit(s);
}

void MainWindow::SubtitleGroupClick() {
  FileSettings s = Shown;
  s.SubSettings = SubtitleGroup->ItemIndex() + 1;
  ApplyEdit(s, false);
}

void MainWindow::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}
