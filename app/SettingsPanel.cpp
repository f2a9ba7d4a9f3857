// The settings panel's handlers: each runs on a person's edit of its
// control only, works out what the edit means for the settings value and
// hands it to ApplyEdit, which writes the keys that changed.

#include "app/qvmainf.h"
#include "queue/ItemSettings.h"
#include "settings/PanelRules.h"

void TForm1::ConnectSettingsHandlers() {
  // Check boxes and spins report their changes by code too, but the panel
  // shows values with their signals blocked, so each of these is a person's.
  const std::pair<QCheckBox*, void (TForm1::*)()> checks[] = {
      {DecombBox, &TForm1::DecombBoxClick},
      {NoCropBox, &TForm1::NoCropBoxClick},
      {AlwaysMakeASampleBox, &TForm1::AlwaysMakeASampleBoxClick},
      {AutoBitrateBox, &TForm1::AutoBitrateBoxClick},
      {OriginalBitrateBox, &TForm1::OriginalBitrateBoxClick},
      {KeepAllAudioBox, &TForm1::KeepAllAudioBoxClick}};
  for (const auto& [box, handler] : checks) connect(box, &QCheckBox::toggled, this, handler);

  connect(FormatGroupBox, &RadioGroup::Clicked, this, &TForm1::FormatGroupBoxClick);
  connect(TWOpassGroupBox, &RadioGroup::Clicked, this, &TForm1::TWOpassGroupBoxClick);
  connect(SubtitleGroup, &RadioGroup::Clicked, this, &TForm1::SubtitleGroupClick);

  connect(VBitrateSpin, &QSpinBox::valueChanged, this, &TForm1::VBitrateSpinChange);
  connect(VBitrateSpin, &SpinEdit::TopClicked, this, &TForm1::VBitrateSpinTopClick);
  connect(VBitrateSpin, &SpinEdit::BottomClicked, this, &TForm1::VBitrateSpinBottomClick);
  connect(GainSpin, &QSpinBox::valueChanged, this, &TForm1::GainSpinChange);

  const std::pair<DropDown*, void (TForm1::*)()> drops[] = {
      {AudioCodecBox, &TForm1::AudioCodecBoxChange}, {ABitrateBox, &TForm1::ABitrateBoxChange},
      {TuneBox, &TForm1::TuneBoxChange},             {ResizeBox, &TForm1::ResizeBoxChange},
      {MixdownBox, &TForm1::MixdownBoxChange},       {AudioLang, &TForm1::AudioLangChange},
      {SubtitleLang, &TForm1::SubtitleLangChange},   {PresetsBox, &TForm1::PresetsBoxChange}};
  for (const auto& [box, handler] : drops) connect(box, &DropDown::UserChanged, this, handler);
}

void TForm1::FormatGroupBoxClick() {
  FileSettings s = Shown;
  s.FileFormat = FormatGroupBox->ItemIndex();
  ApplyEdit(s);
}

void TForm1::TWOpassGroupBoxClick() {
  FileSettings s = Shown;
  s.TwoPass = TWOpassGroupBox->ItemIndex() == 1;
  ApplyEdit(s);
}

// Decomb, "Keep every audio" and the subtitle mode are stored for the next
// files; the files listed keep theirs.
void TForm1::DecombBoxClick() {
  FileSettings s = Shown;
  s.Decomb = DecombBox->isChecked();
  ApplyEdit(s, false);
}

void TForm1::NoCropBoxClick() {
  FileSettings s = Shown;
  s.NoCrop = NoCropBox->isChecked();
  ApplyEdit(s);
}

void TForm1::AlwaysMakeASampleBoxClick() {
  FileSettings s = Shown;
  s.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked();
  ApplyEdit(s);
}

// "Auto" and "Original bitrate" exclude each other: ticking one unticks the
// other. Unticking "Original" puts back the bitrate the last probe planned.
void TForm1::AutoBitrateBoxClick() {
  FileSettings s = Shown;
  s.AutoBitrate = AutoBitrateBox->isChecked();
  if (s.AutoBitrate && s.OriginalBitrate) {
    s.OriginalBitrate = false;
    if (const auto bitrate = PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg)) s.VideoBitrate = *bitrate;
  }
  ApplyEdit(s);
}

void TForm1::OriginalBitrateBoxClick() {
  FileSettings s = Shown;
  s.OriginalBitrate = OriginalBitrateBox->isChecked();
  const auto bitrate = s.OriginalBitrate ? PanelRules::BitrateOnOriginalTicked(StreamBitrate, VideoBitrateArg)
                                         : PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg);
  if (bitrate) s.VideoBitrate = *bitrate;
  if (s.OriginalBitrate) s.AutoBitrate = false;
  ApplyEdit(s);
}

void TForm1::VBitrateSpinChange() {
  FileSettings s = Shown;
  s.VideoBitrate = VBitrateSpin->value();
  ApplyEdit(s);
}

// A step of the bitrate by hand means the user chooses the bitrate.
void TForm1::VBitrateSpinTopClick() {
  FileSettings s = Shown;
  s.AutoBitrate = false;
  ApplyEdit(s);
}

void TForm1::VBitrateSpinBottomClick() { VBitrateSpinTopClick(); }

void TForm1::GainSpinChange() {
  FileSettings s = Shown;
  s.Gain = GainSpin->value();
  ApplyEdit(s);
}

void TForm1::KeepAllAudioBoxClick() {
  FileSettings s = Shown;
  s.KeepAllAudio = KeepAllAudioBox->isChecked();
  ApplyEdit(s, false);
}

// A switch of codec selects "192 Kbps" for AAC and MP3 and no bitrate for
// AC3, whose choice the user then makes.
void TForm1::AudioCodecBoxChange() {
  FileSettings s = Shown;
  s.AudioCodec = AudioCodecBox->ItemIndex();
  if (s.AudioCodec < 0) {  // typed text: no bitrate until a codec is picked
    FillAudioBitrateChoices();
    return;
  }
  s.AudioBitrate = AudioBitrateForIndex(PanelRules::AudioBitrateAfterCodecSwitch(s.AudioCodec)).value_or(0);
  ApplyEdit(s);
}

void TForm1::ABitrateBoxChange() {
  const auto bitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex());
  if (!bitrate) return;
  FileSettings s = Shown;
  s.AudioBitrate = *bitrate;
  ApplyEdit(s);
}

void TForm1::TuneBoxChange() {
  FileSettings s = Shown;
  s.Tune = TuneBox->ItemIndex();
  ApplyEdit(s);
}

// A width chosen by the user is kept when the next source is probed.
void TForm1::ResizeBoxChange() {
  WidthChosen = true;
  FileSettings s = Shown;
  s.Resize = ResizeWidthFromText(ResizeBox->Text()).value_or(s.Resize);
  s.ResizeBoxCount = ResizeBox->count();
  ApplyEdit(s);
}

void TForm1::MixdownBoxChange() {
  FileSettings s = Shown;
  s.Mixdown = MixdownBox->ItemIndex();
  ApplyEdit(s);
}

void TForm1::AudioLangChange() {
  FileSettings s = Shown;
  s.AudioLang = AudioLang->Text();
  ApplyEdit(s);
}

void TForm1::SubtitleLangChange() {
  FileSettings s = Shown;
  s.SubtitleLang = SubtitleLang->Text();
  ApplyEdit(s);
}

void TForm1::SubtitleGroupClick() {
  FileSettings s = Shown;
  s.SubSettings = SubtitleGroup->ItemIndex() + 1;
  ApplyEdit(s, false);
}

void TForm1::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}
