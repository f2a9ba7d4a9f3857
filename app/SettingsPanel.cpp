// The settings panel's handlers: each runs on a person's edit of its
// control only, works out what the edit means for the settings value and
// hands it to ApplyEdit (through Edit, on the value shown), which writes the
// keys that changed.

#include "app/MainWindow.h"
#include "settings/ItemSettings.h"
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
  Edit([this](FileSettings& s) { s.FileFormat = FormatGroupBox->ItemIndex(); });
}

void MainWindow::TWOpassGroupBoxClick() {
  Edit([this](FileSettings& s) { s.TwoPass = TWOpassGroupBox->ItemIndex() == 1; });
}

// Decomb, "Keep every audio" and the subtitle mode are stored for the next
// files; the files listed keep theirs.
void MainWindow::DecombBoxClick() {
  Edit([this](FileSettings& s) { s.Decomb = DecombBox->isChecked(); }, false);
}

void MainWindow::NoCropBoxClick() {
  Edit([this](FileSettings& s) { s.NoCrop = NoCropBox->isChecked(); });
}

void MainWindow::AlwaysMakeASampleBoxClick() {
  Edit([this](FileSettings& s) { s.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked(); });
}

// "Auto" and "Original bitrate" exclude each other: ticking one unticks the
// other. Unticking "Original" puts back the bitrate the last probe planned.
void MainWindow::AutoBitrateBoxClick() {
  Edit([this](FileSettings& s) {
    s.AutoBitrate = AutoBitrateBox->isChecked();
    if (!s.AutoBitrate || !s.OriginalBitrate) return;
    s.OriginalBitrate = false;
    if (const auto bitrate = PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg)) s.VideoBitrate = *bitrate;
  });
}

void MainWindow::OriginalBitrateBoxClick() {
  Edit([this](FileSettings& s) {
    s.OriginalBitrate = OriginalBitrateBox->isChecked();
    const auto bitrate = s.OriginalBitrate ? PanelRules::BitrateOnOriginalTicked(StreamBitrate, VideoBitrateArg)
                                           : PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg);
    if (bitrate) s.VideoBitrate = *bitrate;
    if (s.OriginalBitrate) s.AutoBitrate = false;
  });
}

void MainWindow::VBitrateSpinChange() {
  Edit([this](FileSettings& s) { s.VideoBitrate = VBitrateSpin->value(); });
}

// A step of the bitrate by hand means the user chooses the bitrate.
void MainWindow::VBitrateSpinTopClick() {
  Edit([](FileSettings& s) { s.AutoBitrate = false; });
}

void MainWindow::VBitrateSpinBottomClick() { VBitrateSpinTopClick(); }

void MainWindow::GainSpinChange() {
  Edit([this](FileSettings& s) { s.Gain = GainSpin->value(); });
}

void MainWindow::KeepAllAudioBoxClick() {
  Edit([this](FileSettings& s) { s.KeepAllAudio = KeepAllAudioBox->isChecked(); }, false);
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
  if (const auto bitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex()))
    Edit([&](FileSettings& s) { s.AudioBitrate = *bitrate; });
}

void MainWindow::TuneBoxChange() {
  Edit([this](FileSettings& s) { s.Tune = TuneBox->ItemIndex(); });
}

// A width chosen by the user is kept when the next source is probed.
void MainWindow::ResizeBoxChange() {
  WidthChosen = true;
  Edit([this](FileSettings& s) {
    s.Resize = ResizeWidthFromText(ResizeBox->Text()).value_or(s.Resize);
    s.ResizeBoxCount = ResizeBox->count();
  });
}

void MainWindow::MixdownBoxChange() {
  Edit([this](FileSettings& s) { s.Mixdown = MixdownBox->ItemIndex(); });
}

void MainWindow::AudioLangChange() {
  Edit([this](FileSettings& s) { s.AudioLang = AudioLang->Text(); });
}

void MainWindow::SubtitleLangChange() {
  Edit([this](FileSettings& s) { s.SubtitleLang = SubtitleLang->Text(); });
}

void MainWindow::SubtitleGroupClick() {
  Edit([this](FileSettings& s) { s.SubSettings = SubtitleGroup->ItemIndex() + 1; }, false);
}

void MainWindow::Edit(const std::function<void(FileSettings&)>& change, bool copyToFiles) {
  FileSettings edited = Shown;
  change(edited);
  ApplyEdit(edited, copyToFiles);
}

void MainWindow::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}
