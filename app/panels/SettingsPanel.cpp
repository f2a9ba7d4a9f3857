/*
 * Lays out the encoding settings as three columns of controls over a picture, shows a FileSettings
 * in them and reports what a person changes. Show writes values with the controls' signals blocked
 * and keeps a copy in shown_, against which the next call decides what to enable or refill. A
 * person's change runs the other way: a handler reads its control, builds a SettingsEdit and hands
 * it to Send, which calls ShowEdited and then emits Edited. Read gathers a FileSettings from the
 * controls themselves. The bitrate texts given to ShowSourceBitrates and ShowRunBitrate are kept
 * for the edits that need them.
 */
#include "app/panels/SettingsPanel.h"

#include <QFrame>
#include <QSignalBlocker>

#include "app/panels/ControlLook.h"
#include "app/panels/ProfileChooser.h"
#include "app/panels/SaveToChooser.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/SpinEdit.h"
#include "i18n/InterfaceLanguage.h"
#include "i18n/LanguageTable.h"
#include "i18n/NamedTexts.h"
#include "i18n/ShownText.h"
#include "settings/ItemSettings.h"
#include "settings/PanelRules.h"
#include "settings/Profiles.h"

namespace {

using Text = std::optional<QString>;

// No text stays no text, so a missing translation is skipped by SetChoice instead of leaving a
// bare prefix as the caption.
Text Prefixed(const QString& prefix, const Text& text) { return text ? Text(prefix + *text) : std::nullopt; }

// Replaces the caption in place, which keeps the selection and the item's number; without a text
// the caption shown stays.
void SetChoice(DropDown* box, int index, const Text& text) {
  if (text) box->setItemText(index, ShownText(*text));
}

void SetChoice(RadioGroup* group, int index, const Text& text) {
  if (text) group->SetItemText(index, ShownText(*text));
}

}  // namespace

// The handlers are connected after the controls have their first values, so setting those up sends
// no edits.
SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
  CreateControls();
  ConnectHandlers();
}

// Places everything at fixed pixel positions that match the 525 by 510 picture. The columns start
// at x = 12, 189 and 365. The picture is made first because later siblings are stacked above
// earlier ones; made last, it would cover the controls.
void SettingsPanel::CreateControls() {
  setFixedSize(525, 510);
  SettingsPanelPicture = Named(MakePicture(this, QStringLiteral("settings-panel"), 0, 0, 525, 510), "SettingsPanelPicture");
  // The lines between the groups: a faint light stroke on the dark panel.
  auto bevel = [this](int x, int y, int w, int h) {
    auto* line = new QFrame(this);
    line->setGeometry(x, y, w, h);
    // A plain child widget does not paint its own background, so without this the colour set below
    // would not be seen.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    // The last number is the opacity: 34 of 255, about 13 percent.
    palette.setColor(QPalette::Window, QColor(255, 255, 255, 34));
    line->setPalette(palette);
  };

  // Video column.
  const int v = 12;
  ContainerLbl = Named(MakeLabel(this, QStringLiteral("Container format"), v, 72), "ContainerLbl");
  FormatGroupBox = Named(new RadioGroup(this, Qt::Horizontal), "FormatGroupBox");
  FormatGroupBox->SetItems({QStringLiteral("MKV"), QStringLiteral("MP4")});
  FormatGroupBox->setGeometry(v, 88, 160, 20);
  bevel(v, 112, 160, 2);
  VideoBitrateLbl = Named(MakeLabel(this, QStringLiteral("Video bitrate"), v, 118), "VideoBitrateLbl");
  VBitrateSpin = Named(new SpinEdit(this), "VBitrateSpin");
  // The spin box holds values to this range: setting 500 by code shows 700.
  VBitrateSpin->setRange(700, 300000);
  VBitrateSpin->setSingleStep(100);
  VBitrateSpin->setGeometry(v, 134, 80, 22);
  AutoBitrateBox = Named(MakeCheck(this, QStringLiteral("Auto"), v + 88, 136, 70), "AutoBitrateBox");
  OriginalBitrateBox = Named(MakeCheck(this, QStringLiteral("Original bitrate"), v, 160), "OriginalBitrateBox");
  TwoPassLbl = Named(MakeLabel(this, QStringLiteral("2-pass encoding"), v, 184), "TwoPassLbl");
  TWOpassGroupBox = Named(new RadioGroup(this, Qt::Horizontal), "TWOpassGroupBox");
  TWOpassGroupBox->SetItems({QStringLiteral("Yes"), QStringLiteral("No")});
  TWOpassGroupBox->setGeometry(v, 200, 160, 20);
  bevel(v, 224, 160, 2);
  ResizeLbl = Named(MakeLabel(this, QStringLiteral("Resize"), v, 230), "ResizeLbl");
  WidthLbl = Named(MakeLabel(this, QStringLiteral("Width:"), v, 252, 45), "WidthLbl");
  // Holds a single choice until ShowWidths or Retranslate fills in the widths.
  ResizeBox = Named(MakeDrop(this, {QStringLiteral("Original")}, v + 48, 248, 112), "ResizeBox");
  ResizeBox->SetItemIndex(0);
  DecombBox = Named(MakeCheck(this, QStringLiteral("Decomb"), v, 280), "DecombBox");
  DecombBox->setToolTip(QStringLiteral(
      "If you see combing or mouse teeth (horizontal lines) in the preview images, you should apply decomb"));
  NoCropBox = Named(MakeCheck(this, QStringLiteral("No Auto Crop"), v, 302), "NoCropBox");
  NoCropBox->setToolTip(QStringLiteral("Disable crop the black lines on the sides"));
  AlwaysMakeASampleBox = Named(MakeCheck(this, QStringLiteral("Make a sample"), v, 324), "AlwaysMakeASampleBox");
  AlwaysMakeASampleBox->setToolTip(QStringLiteral("Always create a 1 minute long sample beside the encoded full movie"));
  bevel(v, 348, 160, 2);
  TuneLbl = Named(MakeLabel(this, QStringLiteral("Tune:"), v, 358, 45), "TuneLbl");
  TuneBox = Named(MakeDrop(this, {QStringLiteral("None"), QStringLiteral("Film"), QStringLiteral("Animation")}, v + 48,
                           354, 112),
                  "TuneBox");
  TuneBox->setToolTip(QStringLiteral("Type of source: film or classical animation"));
  TuneBox->SetItemIndex(0);

  // Audio column.
  const int a = 189;
  ABitrateLbl = Named(MakeLabel(this, QStringLiteral("Audio bitrate"), a, 72), "ABitrateLbl");
  // Left empty here, as the choices depend on the codec; the first Show fills them.
  ABitrateBox = Named(MakeDrop(this, {}, a, 88, 154), "ABitrateBox");
  DefACodecLbl = Named(MakeLabel(this, QStringLiteral("Default Audio Codec"), a, 118), "DefACodecLbl");
  // The order is the codec's number in FileSettings: 0 is AAC, 1 AC3 and 2 MP3.
  AudioCodecBox =
      Named(MakeDrop(this, {QStringLiteral("AAC"), QStringLiteral("AC3"), QStringLiteral("MP3")}, a, 134, 154),
            "AudioCodecBox");
  bevel(a, 164, 154, 2);
  DefALangLbl = Named(MakeLabel(this, QStringLiteral("Default Audio Lang"), a, 170), "DefALangLbl");
  AudioLang = Named(MakeDrop(this, TrackLanguageNames(), a, 186, 154), "AudioLang");
  KeepAllAudioBox = Named(MakeCheck(this, QStringLiteral("Keep every audio"), a, 214, 154), "KeepAllAudioBox");
  KeepAllAudioBox->setToolTip(QStringLiteral("Keep every audio tracks"));
  bevel(a, 240, 154, 2);
  GainLbl = Named(MakeLabel(this, QStringLiteral("Gain"), a, 246), "GainLbl");
  GainSpin = Named(new SpinEdit(this), "GainSpin");
  GainSpin->setRange(-20, 20);
  GainSpin->setSingleStep(1);
  GainSpin->setGeometry(a, 262, 60, 22);
  GainSpin->setToolTip(QStringLiteral("Increase/decrease audio volume"));
  GainUnitLbl = Named(MakeLabel(this, QStringLiteral("dBA"), a + 66, 266, 40), "GainUnitLbl");
  MixdownLbl = Named(MakeLabel(this, QStringLiteral("Mixdown"), a, 292), "MixdownLbl");
  // The position in this list is the value stored as Mixdown, so a new entry in the middle would
  // change the meaning of the settings after it.
  MixdownBox = Named(MakeDrop(this,
                              {QStringLiteral("None"), QStringLiteral("Auto"), QStringLiteral("Mono"),
                               // What the encoder makes of the mixdown each sends: dpl1, dpl2.
                               QStringLiteral("Stereo"), QStringLiteral("Dolby Surround"),
                               QStringLiteral("Dolby Pro Logic II"), QStringLiteral("5.1 channels"),
                               QStringLiteral("6.1 channels"), QStringLiteral("7.1 channels")},
                              a, 308, 154),
                     "MixdownBox");
  // Counted from 0, this is "Dolby Surround".
  MixdownBox->SetItemIndex(4);

  // Subtitle and profile column.
  const int s = 365;
  DefSubLang = Named(MakeLabel(this, QStringLiteral("Default Subtitle Lang"), s, 72), "DefSubLang");
  SubtitleLang = Named(MakeDrop(this, TrackLanguageNames(), s, 88, 152), "SubtitleLang");
  SubtitleGroup = Named(new RadioGroup(this), "SubtitleGroup");
  // The order matters: FileSettings::SubSettings is the position plus one, so "Keep every
  // subtitles" at position 1 is stored as 2.
  SubtitleGroup->SetItems({QStringLiteral("Keep own subtitle"), QStringLiteral("Keep every subtitles"),
                           QStringLiteral("Disable subtitles")});
  SubtitleGroup->setGeometry(s, 116, 152, 66);
  SubtitleGroup->setToolTip(QStringLiteral(
      "1. Keep my own language subtitle\r\n2. Keep every subtitles\r\n3. Disable every subtitles"));
  bevel(s, 190, 152, 2);
  Profile = Named(new ProfileChooser(this), "ProfileChooser");
  Profile->setGeometry(s, 198, 152, 40);
  bevel(s, 246, 152, 2);
  ConversionsLbl = Named(MakeLabel(this, NamedText("settings.conversions-at-once"), s, 252, 152), "ConversionsLbl");
  ConversionsSpin = Named(new SpinEdit(this), "ConversionsSpin");
  // One conversion is the sole choice until ShowConversionsAtOnce gives the real limit.
  ConversionsSpin->setRange(1, 1);
  ConversionsSpin->setGeometry(s, 268, 60, 22);
  ConversionsSpin->setAccessibleName(ConversionsLbl->text());
  bevel(s, 296, 152, 2);
  SaveTo = Named(new SaveToChooser(this), "SaveToChooser");
  SaveTo->setGeometry(s, 302, 152, 40);

  // The long line sets off the bottom row of version and buttons; the two upright ones stand in
  // the gaps between the columns, at 172 to 189 and 343 to 365.
  bevel(16, 463, 496, 2);
  bevel(177, 69, 2, 388);
  bevel(347, 69, 2, 388);

  VersionLbl = Named(MakeLabel(this, QString(), 17, 479, 120, 18), "VersionLbl");
  OnDark(VersionLbl);
  QFont versionFont = VersionLbl->font();
  versionFont.setPixelSize(13);
  VersionLbl->setFont(versionFont);
  DonateBtn = Named(MakeButton(this, QStringLiteral("donate"), QStringLiteral("Donate Quillvane!"), 223, 471, 76, 30,
                               QStringLiteral("Donate")),
                    "DonateBtn");
  HomeBtn = Named(MakeButton(this, QStringLiteral("home"), QStringLiteral("Go to my homepage"), 434, 471, 30, 30),
                  "HomeBtn");
  ShareBtn = Named(MakeButton(this, QStringLiteral("social"), QStringLiteral("Go to my homepage"), 475, 471, 30, 30),
                   "ShareBtn");

  for (QWidget* heading : std::initializer_list<QWidget*>{ContainerLbl, VideoBitrateLbl, TwoPassLbl, ResizeLbl,
                                                          ABitrateLbl, DefACodecLbl, DefALangLbl, GainLbl, MixdownLbl,
                                                          DefSubLang, ConversionsLbl})
    OnDark(heading, true);
  for (QWidget* text : std::initializer_list<QWidget*>{WidthLbl, TuneLbl, GainUnitLbl, FormatGroupBox, AutoBitrateBox,
                                                       OriginalBitrateBox, TWOpassGroupBox, DecombBox, NoCropBox,
                                                       AlwaysMakeASampleBox, KeepAllAudioBox, SubtitleGroup})
    OnDark(text);
  // A label names the control it stands for.
  const std::pair<QLabel*, QWidget*> buddies[] = {
      {VideoBitrateLbl, VBitrateSpin}, {WidthLbl, ResizeBox},       {TuneLbl, TuneBox},
      {ABitrateLbl, ABitrateBox},      {DefACodecLbl, AudioCodecBox}, {DefALangLbl, AudioLang},
      {GainLbl, GainSpin},             {MixdownLbl, MixdownBox},      {DefSubLang, SubtitleLang},
      {ConversionsLbl, ConversionsSpin}};
  for (const auto& [label, control] : buddies) label->setBuddy(control);
}

void SettingsPanel::ConnectHandlers() {
  // Check boxes and spins report their changes by code too, but the panel
  // shows values with their signals blocked, so each of these is a person's.
  const std::pair<QCheckBox*, void (SettingsPanel::*)()> checks[] = {
      {DecombBox, &SettingsPanel::DecombBoxClick},
      {NoCropBox, &SettingsPanel::NoCropBoxClick},
      {AlwaysMakeASampleBox, &SettingsPanel::AlwaysMakeASampleBoxClick},
      {AutoBitrateBox, &SettingsPanel::AutoBitrateBoxClick},
      {OriginalBitrateBox, &SettingsPanel::OriginalBitrateBoxClick},
      {KeepAllAudioBox, &SettingsPanel::KeepAllAudioBoxClick}};
  // The signal's checked state is dropped, as the handlers take no argument and read their box
  // again.
  for (const auto& [box, handler] : checks) connect(box, &QCheckBox::toggled, this, handler);

  connect(FormatGroupBox, &RadioGroup::Clicked, this, &SettingsPanel::FormatGroupBoxClick);
  connect(TWOpassGroupBox, &RadioGroup::Clicked, this, &SettingsPanel::TWOpassGroupBoxClick);
  connect(SubtitleGroup, &RadioGroup::Clicked, this, &SettingsPanel::SubtitleGroupClick);

  connect(VBitrateSpin, &QSpinBox::valueChanged, this, &SettingsPanel::VBitrateSpinChange);
  // Both arrows share a handler, since what counts is that the bitrate was stepped, not the
  // direction. The new value itself arrives through valueChanged.
  connect(VBitrateSpin, &SpinEdit::TopClicked, this, &SettingsPanel::VBitrateSpinTopClick);
  connect(VBitrateSpin, &SpinEdit::BottomClicked, this, &SettingsPanel::VBitrateSpinTopClick);
  connect(GainSpin, &QSpinBox::valueChanged, this, &SettingsPanel::GainSpinChange);
  // Does not go through Send: the number of conversions is no part of the FileSettings that Read
  // and Show deal with.
  connect(ConversionsSpin, &QSpinBox::valueChanged, this, &SettingsPanel::ConversionsAtOnceChosen);
  // An empty folder stands for saving beside the source and is sent on as it is.
  connect(SaveTo, &SaveToChooser::Chosen, this, [this](const QString& folder) { Send(Edits::SaveTo(folder)); });
  // The folder is looked up when the button is pressed, so it is the one from the latest settings
  // kept in shown_.
  connect(SaveTo, &SaveToChooser::FolderAsked, this, [this] { emit SaveToFolderAsked(shown_.OutputFolder); });

  const std::pair<DropDown*, void (SettingsPanel::*)()> drops[] = {
      {AudioCodecBox, &SettingsPanel::AudioCodecBoxChange}, {ABitrateBox, &SettingsPanel::ABitrateBoxChange},
      {TuneBox, &SettingsPanel::TuneBoxChange},             {ResizeBox, &SettingsPanel::ResizeBoxChange},
      {MixdownBox, &SettingsPanel::MixdownBoxChange},       {AudioLang, &SettingsPanel::AudioLangChange},
      {SubtitleLang, &SettingsPanel::SubtitleLangChange}};
  // UserChanged is used rather than a combo box's own index signal, which changes made by code
  // raise too.
  for (const auto& [box, handler] : drops) connect(box, &DropDown::UserChanged, this, handler);
  connect(Profile, &ProfileChooser::Chosen, this, &SettingsPanel::PresetsBoxChange);

  connect(DonateBtn, &QPushButton::clicked, this, &SettingsPanel::DonateClicked);
  connect(HomeBtn, &QPushButton::clicked, this, &SettingsPanel::HomeClicked);
  connect(ShareBtn, &QPushButton::clicked, this, &SettingsPanel::ShareClicked);
}

// ---- showing a value ----------------------------------------------------
// What depends on a value's change (the bitrate spin locked by "Auto", the
// audio language by "Keep every audio", the controls a profile locks)
// follows the change as shown.

FileSettings SettingsPanel::Read() const {
  // Takes the values from the controls and not from shown_. Fields that are not filled below, such
  // as the output folder, keep what a new FileSettings holds.
  FileSettings s;
  s.Presets = Profile->Shown();
  s.FileFormat = FormatGroupBox->ItemIndex();
  s.VideoBitrate = VBitrateSpin->value();
  // The two bitrate modes exclude each other: if both boxes are checked, neither is reported.
  s.AutoBitrate = AutoBitrateBox->isChecked() && !OriginalBitrateBox->isChecked();
  s.OriginalBitrate = OriginalBitrateBox->isChecked() && !AutoBitrateBox->isChecked();
  s.TwoPass = TWOpassGroupBox->ItemIndex() == 1;
  // Text that gives no width is read as 0.
  s.Resize = ResizeWidthFromText(ResizeBox->Text()).value_or(0);
  s.ResizeBoxCount = ResizeBox->count();
  s.Decomb = DecombBox->isChecked();
  s.NoCrop = NoCropBox->isChecked();
  s.Tune = TuneBox->ItemIndex();
  s.AlwaysMakeASample = AlwaysMakeASampleBox->isChecked();
  // With no bitrate selected this is 0.
  s.AudioBitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex()).value_or(0);
  s.AudioCodec = AudioCodecBox->ItemIndex();
  s.AudioLang = AudioLang->Text();
  s.KeepAllAudio = KeepAllAudioBox->isChecked();
  s.SubtitleLang = SubtitleLang->Text();
  // Undoes the shift made in Show: positions 0 to 2 become 1 to 3. No selection, -1, becomes 0,
  // which Show turns back into no selection.
  s.SubSettings = SubtitleGroup->ItemIndex() + 1;
  s.Mixdown = MixdownBox->ItemIndex();
  s.Gain = GainSpin->value();
  return s;
}

// Sets the range before the value, as the spin box clamps to the range it has: under the initial
// range of 1 to 1, a count of 3 would become 1. A limit below 1 counts as 1, and a count above the
// limit shows the limit. Signals are blocked since either call can change the value.
void SettingsPanel::ShowConversionsAtOnce(int count, int most) {
  const QSignalBlocker blocked(ConversionsSpin);
  ConversionsSpin->setRange(1, std::max(1, most));
  ConversionsSpin->setValue(count);
}

// Brings the controls in line with the settings without sending an edit. Values go in first and
// enabling follows at the end, where it is changed just for what differs from the settings shown
// before.
void SettingsPanel::Show(const FileSettings& s) {
  // The blockers live until the function returns, so the refill of the bitrate choices is covered
  // too. Profile and SaveTo are not in the list because they block their own boxes. A control
  // newly set below has to be added here, or showing a value would count as a person's edit.
  std::vector<QSignalBlocker> blocked;
  for (QObject* control : std::initializer_list<QObject*>{
           FormatGroupBox, VBitrateSpin, AutoBitrateBox, OriginalBitrateBox, TWOpassGroupBox, ResizeBox, DecombBox,
           NoCropBox, TuneBox, AlwaysMakeASampleBox, AudioCodecBox, ABitrateBox, AudioLang, KeepAllAudioBox,
           SubtitleLang, SubtitleGroup, MixdownBox, GainSpin})
    blocked.emplace_back(control);
  // Has to be taken before shown_ is overwritten; the comparisons below need the former values.
  const FileSettings before = shown_;
  // On the first call shown_ does not describe what the controls display, so everything that
  // depends on a change is applied regardless of the comparison.
  const bool first = !shownBefore_;
  shownBefore_ = true;
  shown_ = s;
  // The copy kept by the panel carries no cut; the settings passed in are untouched.
  shown_.Cut.reset();

  Profile->Show(s.Presets);
  SaveTo->Show(s.OutputFolder);
  FormatGroupBox->SetItemIndex(s.FileFormat);
  VBitrateSpin->setValue(s.VideoBitrate);
  AutoBitrateBox->setChecked(s.AutoBitrate);
  OriginalBitrateBox->setChecked(s.OriginalBitrate);
  TWOpassGroupBox->SetItemIndex(s.TwoPass ? 1 : 0);
  // A width without a place among the present choices leaves the selection as it is.
  if (const int position = ResizeChoicePosition(s.Resize); position >= 0 && position < ResizeBox->count())
    ResizeBox->SetItemIndex(position);
  DecombBox->setChecked(s.Decomb);
  NoCropBox->setChecked(s.NoCrop);
  TuneBox->SetItemIndex(s.Tune);
  AlwaysMakeASampleBox->setChecked(s.AlwaysMakeASample);
  // A number outside the three codecs selects nothing rather than a wrong codec.
  AudioCodecBox->SetItemIndex(s.AudioCodec >= 0 && s.AudioCodec <= 2 ? s.AudioCodec : -1);
  // Follows the codec's selection, because the choices are looked up from the codec box. It also
  // empties the bitrate selection, so the bitrate has to be set after it.
  if (first || before.AudioCodec != s.AudioCodec) FillAudioBitrateChoices();
  const int bitrate = AudioBitrateIndex(s.AudioBitrate);
  // A bitrate beyond the codec's choices is shown as no selection.
  ABitrateBox->SetItemIndex(bitrate < ABitrateBox->count() ? bitrate : -1);
  AudioLang->SetText(s.AudioLang);
  KeepAllAudioBox->setChecked(s.KeepAllAudio);
  SubtitleLang->SetText(s.SubtitleLang);
  // Stored values 1 to 3 become positions 0 to 2, so 3 selects "Disable subtitles"; other values
  // select nothing.
  SubtitleGroup->SetItemIndex(s.SubSettings >= 1 && s.SubSettings <= 3 ? s.SubSettings - 1 : -1);
  if (s.Mixdown >= 0 && s.Mixdown < MixdownBox->count()) MixdownBox->SetItemIndex(s.Mixdown);
  GainSpin->setValue(s.Gain);

  // Enabling is touched just on a change of the check box's value. Done on each call, it would
  // unlock a spin box that the profile has locked as soon as some other setting, the gain for one,
  // was shown.
  if (first || before.AutoBitrate != s.AutoBitrate) VBitrateSpin->setEnabled(!s.AutoBitrate);
  if (first || before.KeepAllAudio != s.KeepAllAudio) AudioLang->setEnabled(!s.KeepAllAudio);
  // Comes last so that the profile has the final say on the bitrate spin when both it and "Auto"
  // changed in the same call.
  if (first || before.Presets != s.Presets) ApplyProfileEnabling(s.Presets);
}

// Displays nothing: the texts wait here until "Auto" or "Original bitrate" is clicked, and go out
// with that edit.
void SettingsPanel::ShowSourceBitrates(const QString& streamBitrate, const QString& videoBitrateArg) {
  streamBitrate_ = streamBitrate;
  videoBitrateArg_ = videoBitrateArg;
}

// The argument text is stored even without a usable bitrate; 0 or less leaves the spin as it is.
void SettingsPanel::ShowRunBitrate(int kbps, const QString& videoBitrateArg) {
  videoBitrateArg_ = videoBitrateArg;
  if (kbps <= 0) return;
  const QSignalBlocker spin(VBitrateSpin);
  // The number goes into shown_ as well, to keep the panel's copy in step with the spin. The
  // blocker above keeps it from being sent as an edit.
  VBitrateSpin->setValue(shown_.VideoBitrate = kbps);
}

// Replaces the choices, with the original size first and selected, and ends the effect of
// DisableWidths. An earlier pick is not kept.
void SettingsPanel::ShowWidths(const QString& original, const QStringList& widths) {
  ResizeBox->setEnabled(true);
  ResizeBox->clear();
  ResizeBox->addItem(original);
  ResizeBox->addItems(widths);
  ResizeBox->SetItemIndex(0);
}

// The choices stay in the box; ShowWidths, or a profile that enables the box, makes it usable
// again.
void SettingsPanel::DisableWidths() { ResizeBox->setEnabled(false); }

bool SettingsPanel::ShowUsableProfiles(const QStringList& encoders) { return Profile->ShowUsable(encoders); }

void SettingsPanel::ShowVersion(const QString& version) { VersionLbl->setText(version); }

// Reads the codec from its box, so the codec has to be selected first. Leaves no bitrate selected;
// the caller sets one if it has one.
void SettingsPanel::FillAudioBitrateChoices() {
  ABitrateBox->clear();
  ABitrateBox->addItems(PanelRules::AudioBitrateChoices(AudioCodecBox->ItemIndex()));
  ABitrateBox->SetItemIndex(-1);  // adding to an empty box selects its first item
}

// Locks and unlocks controls as the profile's setup says, without changing their values. A number
// outside the profiles changes nothing.
void SettingsPanel::ApplyProfileEnabling(int profile) {
  if (profile < 0 || profile >= Profiles::kProfileCount) return;
  // Paired by position with the entries of the profile's setup, so the two orders must agree. A
  // control dropped from this list without lowering kControlCount would leave a null pointer at
  // the end, which the loop would call through.
  QWidget* const controls[Profiles::kControlCount] = {ResizeBox,     ABitrateBox,     AutoBitrateBox, OriginalBitrateBox,
                                                      AudioCodecBox, TWOpassGroupBox, VBitrateSpin,   DecombBox,
                                                      NoCropBox,     FormatGroupBox,  TuneBox};
  const Profiles::ProfileSetup& setup = Profiles::Setup(profile);
  for (int i = 0; i < Profiles::kControlCount; ++i) {
    const Profiles::Enabling enabling = setup.at(static_cast<std::size_t>(i)).enabling;
    // Keep leaves the control as an earlier profile or Show left it.
    if (enabling != Profiles::Enabling::Keep) controls[i]->setEnabled(enabling == Profiles::Enabling::Enable);
  }
}

// Runs down each column, then along the bottom row. The two choosers contribute their inner
// controls, since those are what takes the focus; the order has to be changed by hand when a
// control moves.
std::vector<QWidget*> SettingsPanel::TabOrder() const {
  return {FormatGroupBox, VBitrateSpin,  AutoBitrateBox,  OriginalBitrateBox, TWOpassGroupBox, ResizeBox,
          DecombBox,      NoCropBox,     AlwaysMakeASampleBox, TuneBox,       ABitrateBox,     AudioCodecBox,
          AudioLang,      KeepAllAudioBox, GainSpin,       MixdownBox,         SubtitleLang,    SubtitleGroup,
          Profile->Box(), ConversionsSpin, SaveTo->Box(), SaveTo->Button(), DonateBtn,   HomeBtn,         ShareBtn};
}

// ---- the person's edits -----------------------------------------------------

void SettingsPanel::Send(const SettingsEdit& edit) {
  // Goes before the signal, so a listener that answers Edited by calling Show has the last word on
  // what is displayed.
  ShowEdited(edit);
  emit Edited(edit);
}

void SettingsPanel::FormatGroupBoxClick() { Send(Edits::Format(FormatGroupBox->ItemIndex())); }

void SettingsPanel::TWOpassGroupBoxClick() { Send(Edits::TwoPass(TWOpassGroupBox->ItemIndex())); }

void SettingsPanel::DecombBoxClick() { Send(Edits::Decomb(DecombBox->isChecked())); }

void SettingsPanel::NoCropBoxClick() { Send(Edits::NoCrop(NoCropBox->isChecked())); }

void SettingsPanel::AlwaysMakeASampleBoxClick() { Send(Edits::AlwaysMakeASample(AlwaysMakeASampleBox->isChecked())); }

// Sends the argument text along with the new state, as last given by ShowSourceBitrates or
// ShowRunBitrate.
void SettingsPanel::AutoBitrateBoxClick() { Send(Edits::AutoBitrate(AutoBitrateBox->isChecked(), videoBitrateArg_)); }

void SettingsPanel::OriginalBitrateBoxClick() {
  // Needs the source's stream bitrate besides the argument text; both have to be supplied before
  // the click to be of the current source.
  Send(Edits::OriginalBitrate(OriginalBitrateBox->isChecked(), streamBitrate_, videoBitrateArg_));
}

// Runs for typed values and for steps alike; a step by an arrow also sends BitrateStepped.
void SettingsPanel::VBitrateSpinChange() { Send(Edits::VideoBitrate(VBitrateSpin->value())); }

// A step of the bitrate by hand means the person chooses the bitrate.
void SettingsPanel::VBitrateSpinTopClick() { Send(Edits::BitrateStepped()); }

void SettingsPanel::GainSpinChange() { Send(Edits::Gain(GainSpin->value())); }

void SettingsPanel::KeepAllAudioBoxClick() { Send(Edits::KeepAllAudio(KeepAllAudioBox->isChecked())); }

void SettingsPanel::AudioCodecBoxChange() {
  const int codec = AudioCodecBox->ItemIndex();
  if (codec < 0) {  // typed text: no bitrate until a codec is picked
    // Nothing is sent in this case, so the settings keep their former codec while the bitrate box
    // loses its selection.
    FillAudioBitrateChoices();
    return;
  }
  Send(Edits::AudioCodec(codec));
}

void SettingsPanel::ABitrateBoxChange() {
  // A position that stands for no bitrate, such as no selection, sends nothing.
  if (const auto bitrate = AudioBitrateForIndex(ABitrateBox->ItemIndex())) Send(Edits::AudioBitrate(*bitrate));
}

void SettingsPanel::TuneBoxChange() { Send(Edits::Tune(TuneBox->ItemIndex())); }

void SettingsPanel::ResizeBoxChange() {
  // Emitted ahead of the edit, so listeners learn that a width was picked before they get its
  // value.
  emit WidthPicked();
  // The width is passed on without the fallback to 0 that Read uses, so text without a width can
  // still be told apart.
  Send(Edits::Width(ResizeWidthFromText(ResizeBox->Text()), ResizeBox->count()));
}

void SettingsPanel::MixdownBoxChange() { Send(Edits::Mixdown(MixdownBox->ItemIndex())); }

void SettingsPanel::AudioLangChange() { Send(Edits::AudioLanguage(AudioLang->Text())); }

void SettingsPanel::SubtitleLangChange() { Send(Edits::SubtitleLanguage(SubtitleLang->Text())); }

// Sends the position, 0 to 2, and not the 1 to 3 that Read stores in SubSettings.
void SettingsPanel::SubtitleGroupClick() { Send(Edits::SubtitleMode(SubtitleGroup->ItemIndex())); }

void SettingsPanel::PresetsBoxChange(int profile) {
  Send(Edits::Profile(profile));
  // Needed because Show applies a profile's enabling just when the profile's number differs from
  // the one before.
  ApplyProfileEnabling(profile);  // also when the profile shown is picked again
}

// ---- texts ------------------------------------------------------------------

void SettingsPanel::Retranslate(const LanguageTable& table) {
  // Set ahead of the size check because its text does not come from the table.
  DonateBtn->setText(NamedText("settings.donate"));
  // A table with too few texts is not applied in part: the captions below stay in the language
  // they have.
  if (table.Texts.size() < LanguageTable::kCompleteCount) return;
  // Gives text n of the panel's block in the table, or nothing when there is none, which the
  // setters take as "keep the present text". The numbers are places in the table, so they do not
  // follow the order of the controls.
  const auto spanel = [&](int n) { return TextAt(table, table.SpanelStart, n); };
  SetCaption(ContainerLbl, spanel(0));
  SetCaption(VideoBitrateLbl, spanel(1));
  SetCaption(AutoBitrateBox, spanel(2));
  SetCaption(OriginalBitrateBox, spanel(3));
  SetCaption(TwoPassLbl, spanel(4));
  SetChoice(TWOpassGroupBox, 0, spanel(5));
  SetChoice(TWOpassGroupBox, 1, spanel(6));
  SetCaption(ResizeLbl, spanel(7));
  SetCaption(WidthLbl, spanel(8));
  // One text holds the whole list of choices. Unlike the other drops, this box is emptied and
  // filled again, so its first choice ends up selected and widths from ShowWidths are gone;
  // callers that need them have to show them again afterwards.
  if (const Text widths = spanel(9)) {
    ResizeBox->clear();
    ResizeBox->addItems(ShownChoices(*widths));
  }
  SetHint(DecombBox, spanel(10));
  SetCaption(NoCropBox, spanel(11));
  SetHint(NoCropBox, spanel(12));
  SetCaption(AlwaysMakeASampleBox, spanel(13));
  SetHint(AlwaysMakeASampleBox, spanel(14));
  SetCaption(ABitrateLbl, spanel(15));
  SetCaption(DefACodecLbl, spanel(16));
  SetCaption(DefALangLbl, spanel(17));
  SetCaption(KeepAllAudioBox, spanel(18));
  SetHint(KeepAllAudioBox, spanel(19));
  SetCaption(GainLbl, spanel(20));
  SetHint(GainSpin, spanel(21));
  SetCaption(DefSubLang, spanel(22));
  ConversionsLbl->setText(NamedText("settings.conversions-at-once"));
  // Copies the label's new text, so it has to follow the line above.
  ConversionsSpin->setAccessibleName(ConversionsLbl->text());
  SaveTo->Retranslate();
  SetChoice(SubtitleGroup, 0, spanel(39));
  SetChoice(SubtitleGroup, 1, spanel(23));
  SetChoice(SubtitleGroup, 2, spanel(24));
  // An empty heading tells the chooser to keep the one it has.
  Profile->Retranslate(table, spanel(25) ? ShownText(*spanel(25)) : QString());
  SetHint(HomeBtn, spanel(32));
  SetHint(ShareBtn, spanel(34));
  SetHint(AutoBitrateBox, spanel(35));
  SetHint(OriginalBitrateBox, spanel(36));
  SetHint(DonateBtn, spanel(38));
  SetCaption(MixdownLbl, spanel(44));
  SetChoice(MixdownBox, 0, spanel(41));
  SetChoice(MixdownBox, 1, spanel(42));
  // The three channel layouts share one translated word after their number. Entries 2 to 5, "Mono"
  // to "Dolby Pro Logic II", get no text here and keep their names.
  SetChoice(MixdownBox, 6, Prefixed(QStringLiteral("5.1 "), spanel(43)));
  SetChoice(MixdownBox, 7, Prefixed(QStringLiteral("6.1 "), spanel(43)));
  SetChoice(MixdownBox, 8, Prefixed(QStringLiteral("7.1 "), spanel(43)));
  const Text keepOwn = spanel(40), keepEvery = spanel(23), disable = spanel(37);
  // The hint is replaced as a whole or not at all, so it does not mix two languages.
  if (keepOwn && keepEvery && disable)
    SubtitleGroup->setToolTip(QStringLiteral("1. ") + ShownText(*keepOwn) + QStringLiteral("\r\n2. ") +
                              ShownText(*keepEvery) + QStringLiteral("\r\n3. ") + ShownText(*disable));
  // The same text as the mixdown's first entry, "None".
  SetChoice(TuneBox, 0, spanel(41));
  SetChoice(TuneBox, 1, spanel(45));
  SetChoice(TuneBox, 2, spanel(46));
  SetHint(TuneBox, spanel(47));
  // The table's text comes without the colon that the label shows, so it is added here.
  if (const Text type = spanel(48)) TuneLbl->setText(ShownText(*type) + QLatin1Char(':'));
}
