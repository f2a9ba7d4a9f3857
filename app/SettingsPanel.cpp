// The settings panel's handlers: each writes its key to qv.ini, adjusts the
// controls that depend on it and, for most controls, copies the panel into
// the video items.

#include "app/qvmainf.h"
#include "encode/OutputArgs.h"
#include "settings/IniFile.h"
#include "settings/PanelRules.h"
#include "settings/SettingsFile.h"
#include "settings/StoredValues.h"

using namespace StoredValues;

void TForm1::ConnectSettingsHandlers() {
  // Check boxes, radio groups and spins also report changes made by code;
  // drop-down boxes only the user's picks and typing.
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

void TForm1::WriteSetting(const QString& key, const QString& value) {
  if (!IniFile) return;  // a control changed before start-up opened the file
  QString error;
  // The control keeps its new state; the user learns once per start that the
  // file is not written, rather than at every change, and without a wait: a
  // batch shows each file's settings on the panel, which writes them.
  if (!IniFile->WriteString(SettingsFile::Section(), key, value, &error) && SettingsWriteReports.ShouldReport())
    Ui->ShowNotice(this, error);
}

void TForm1::FormatGroupBoxClick() {
  WriteSetting(kFormat.name, FormatValue(FormatGroupBox->ItemIndex()));
  GeneralUpdateVideoSettings();
}

void TForm1::TWOpassGroupBoxClick() {
  WriteSetting(kTwopass.name, TwopassValue(TWOpassGroupBox->ItemIndex()));
  GeneralUpdateVideoSettings();
}

void TForm1::DecombBoxClick() { WriteSetting(kDecomb.name, FlagValue(DecombBox->isChecked())); }

void TForm1::NoCropBoxClick() {
  WriteSetting(kNoautocrop.name, FlagValue(NoCropBox->isChecked()));
  GeneralUpdateVideoSettings();
}

void TForm1::AlwaysMakeASampleBoxClick() {
  WriteSetting(kAlwaysMakeASample.name, FlagValue(AlwaysMakeASampleBox->isChecked()));
  GeneralUpdateVideoSettings();
}

// "Auto" and "Original bitrate" exclude each other: ticking one unticks the
// other (whose handler then runs); unticking leaves the other alone.
void TForm1::AutoBitrateBoxClick() {
  if (AutoBitrateBox->isChecked()) {
    OriginalBitrateBox->setChecked(false);
    VBitrateSpin->setEnabled(false);
    WriteSetting(kAutoBitrate.name, FlagValue(true));
  } else {
    WriteSetting(kAutoBitrate.name, FlagValue(false));
    VBitrateSpin->setEnabled(true);
  }
  GeneralUpdateVideoSettings();
}

void TForm1::OriginalBitrateBoxClick() {
  if (OriginalBitrateBox->isChecked()) {
    WriteSetting(kOriginalBitrate.name, FlagValue(true));
    if (const auto bitrate = PanelRules::BitrateOnOriginalTicked(StreamBitrate, VideoBitrateArg))
      VBitrateSpin->setValue(*bitrate);
    AutoBitrateBox->setChecked(false);
  } else {
    WriteSetting(kOriginalBitrate.name, FlagValue(false));
    if (const auto bitrate = PanelRules::BitrateOnOriginalUnticked(VideoBitrateArg))
      VBitrateSpin->setValue(*bitrate);
  }
  GeneralUpdateVideoSettings();
}

void TForm1::VBitrateSpinChange() {
  WriteSetting(kVBitrate.name, QString::number(VBitrateSpin->value()));
  GeneralUpdateVideoSettings();
}

// A step of the bitrate by hand means the user chooses the bitrate.
void TForm1::VBitrateSpinTopClick() {
  AutoBitrateBox->setChecked(false);
  GeneralUpdateVideoSettings();
}

void TForm1::VBitrateSpinBottomClick() {
  AutoBitrateBox->setChecked(false);
  GeneralUpdateVideoSettings();
}

void TForm1::GainSpinChange() {
  WriteSetting(kGain.name, QString::number(GainSpin->value()));
  GeneralUpdateVideoSettings();
}

void TForm1::KeepAllAudioBoxClick() {
  WriteSetting(kKeepAllAudio.name, FlagValue(KeepAllAudioBox->isChecked()));
  AudioLang->setEnabled(!KeepAllAudioBox->isChecked());
}

void TForm1::AudioCodecBoxChange() {
  FillAudioBitrateChoices();
  const int codec = AudioCodecBox->ItemIndex();
  if (codec >= 0) {
    WriteSetting(kACodec.name, QString::number(codec));
    ABitrateBox->SetItemIndex(PanelRules::AudioBitrateAfterCodecSwitch(codec));
  }
  ABitrateBoxChange();
}

// With no choice selected (after a switch to AC3, or typed text) nothing is
// stored until the user picks a bitrate.
void TForm1::ABitrateBoxChange() {
  const int bitrate = ABitrateBox->ItemIndex();
  if (bitrate < 0) return;
  WriteSetting(kABitrate.name, QString::number(bitrate));
  GeneralUpdateVideoSettings();
}

void TForm1::TuneBoxChange() {
  const int tune = TuneBox->ItemIndex();
  if (TuneArgFor(tune)) WriteSetting(kTune.name, QString::number(tune));
  GeneralUpdateVideoSettings();
}

// A width chosen by the user is kept when the next source is probed.
void TForm1::ResizeBoxChange() {
  WidthChosen = true;
  GeneralUpdateVideoSettings();
}

void TForm1::MixdownBoxChange() { GeneralUpdateVideoSettings(); }

void TForm1::AudioLangChange() {
  WriteSetting(kDefaultAudioLang.name, AudioLang->Text());
  GeneralUpdateVideoSettings();
}

void TForm1::SubtitleLangChange() {
  WriteSetting(kDefaultSubLang.name, SubtitleLang->Text());
  GeneralUpdateVideoSettings();
}

void TForm1::SubtitleGroupClick() { WriteSetting(kKeepSub.name, SubtitleModeValue(SubtitleGroup->ItemIndex())); }

void TForm1::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}
