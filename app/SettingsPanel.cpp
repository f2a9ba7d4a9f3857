// The settings panel's handlers: each runs on a person's edit of its
// control only and hands the edit it means (settings/SettingsEdit.h) to
// ApplyEdit.

#include "app/MainWindow.h"
#include "settings/ItemSettings.h"
#include "settings/PanelRules.h"

// Call it once, after the controls exist: a second call would connect every handler again and
// apply each edit twice.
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
  // toggled carries the new state, but the handlers take no argument and read the box instead; Qt
  // drops the surplus argument.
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

void MainWindow::FormatGroupBoxClick() { ApplyEdit(Edits::Format(FormatGroupBox->ItemIndex())); }

// Index 1 stands for two passes and 0 for one, as ReadPanel() and ShowOnPanel() have it.
void MainWindow::TWOpassGroupBoxClick() { ApplyEdit(Edits::TwoPass(TWOpassGroupBox->ItemIndex())); }

void MainWindow::DecombBoxClick() { ApplyEdit(Edits::Decomb(DecombBox->isChecked())); }

void MainWindow::NoCropBoxClick() { ApplyEdit(Edits::NoCrop(NoCropBox->isChecked())); }

void MainWindow::AlwaysMakeASampleBoxClick() {
  ApplyEdit(Edits::AlwaysMakeASample(AlwaysMakeASampleBox->isChecked()));
}

// The handler leaves the bitrate spin alone; ShowOnPanel(), reached through ApplyEdit(), locks or
// frees it when AutoBitrate has changed.
void MainWindow::AutoBitrateBoxClick() {
  ApplyEdit(Edits::AutoBitrate(AutoBitrateBox->isChecked(), VideoBitrateArg));
}

void MainWindow::OriginalBitrateBoxClick() {
  ApplyEdit(Edits::OriginalBitrate(OriginalBitrateBox->isChecked(), StreamBitrate, VideoBitrateArg));
}

// ApplyEdit() sets this spin again while showing the value. That does not come back here, because
// ShowOnPanel() blocks the spin's signals first.
void MainWindow::VBitrateSpinChange() { ApplyEdit(Edits::VideoBitrate(VBitrateSpin->value())); }

void MainWindow::VBitrateSpinTopClick() { ApplyEdit(Edits::BitrateStepped()); }

// Both arrows mean the same edit, which carries no direction or value.
void MainWindow::VBitrateSpinBottomClick() { VBitrateSpinTopClick(); }

void MainWindow::GainSpinChange() { ApplyEdit(Edits::Gain(GainSpin->value())); }

void MainWindow::KeepAllAudioBoxClick() { ApplyEdit(Edits::KeepAllAudio(KeepAllAudioBox->isChecked())); }

void MainWindow::AudioCodecBoxChange() {
  const int codec = AudioCodecBox->ItemIndex();
  // Returning without ApplyEdit() leaves the settings value with the codec it had.
  if (codec < 0) {  // typed text: no bitrate until a codec is picked
    FillAudioBitrateChoices();
    return;
  }
  // When the codec differs from the one shown, ShowOnPanel() refills the bitrate list before it
  // selects a bitrate in it.
  ApplyEdit(Edits::AudioCodec(codec));
}

void MainWindow::ABitrateBoxChange() {
  // An index that stands for no bitrate, such as no selection, makes no edit, so the earlier
  // bitrate stays in the settings value.
  if (const auto bitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex())) ApplyEdit(Edits::AudioBitrate(*bitrate));
}

void MainWindow::TuneBoxChange() { ApplyEdit(Edits::Tune(TuneBox->ItemIndex())); }

// A width chosen by the user is kept when the next source is probed.
void MainWindow::ResizeBoxChange() {
  WidthChosen = true;
  // The width goes in as an optional: text that gives no width reaches the edit as empty, not as
  // the 0 that ReadPanel() puts in its place.
  ApplyEdit(Edits::Width(ResizeWidthFromText(ResizeBox->Text()), ResizeBox->count()));
}

void MainWindow::MixdownBoxChange() { ApplyEdit(Edits::Mixdown(MixdownBox->ItemIndex())); }

// Takes the box's text, not its index, so a language typed by hand counts as well.
void MainWindow::AudioLangChange() { ApplyEdit(Edits::AudioLanguage(AudioLang->Text())); }

void MainWindow::SubtitleLangChange() { ApplyEdit(Edits::SubtitleLanguage(SubtitleLang->Text())); }

// Passes the index counted from 0, while SubSettings counts from 1: ShowOnPanel() shows a
// SubSettings of 2 at index 1.
void MainWindow::SubtitleGroupClick() { ApplyEdit(Edits::SubtitleMode(SubtitleGroup->ItemIndex())); }

// Reads the codec from the box, not from the settings value, so ShowOnPanel() must set the codec
// box before calling this. The list is left with nothing selected; ShowOnPanel() then picks the
// value's bitrate, while after typed codec text it stays that way.
void MainWindow::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}
