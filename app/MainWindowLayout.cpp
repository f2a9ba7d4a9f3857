#include "app/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPainter>

#include "app/MainAreaColours.h"
#include "app/ProfileBox.h"
#include "app/WindowPictures.h"
#include "i18n/InterfaceLanguage.h"
#include "i18n/ProfileCaptions.h"

// Creates the controls with their designed texts, choices and positions, and
// gives them the window's look: our pictures, white texts on the dark panels,
// the main area and the list in the colours of the desktop's theme.

static void InitResources() { Q_INIT_RESOURCE(quillvane); }

namespace {

const QColor kAccentDark(kAccentGreenDark);
const QColor kTextOnDark(Qt::white);
const QColor kDisabledOnDark(142, 154, 134);

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w = 160, int h = 16) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

SvgPicture* MakePicture(QWidget* parent, const QString& picture, int x, int y, int w, int h) {
  auto* label = new SvgPicture(picture, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& picture, const QString& hint, int x, int y, int w, int h,
                        const QString& text = QString()) {
  auto* button = new PictureButton(picture, parent);
  button->setText(text);
  button->setGeometry(x, y, w, h);
  button->setToolTip(hint);
  button->setCursor(Qt::PointingHandCursor);
  // Reached by Tab, pressed by Space or Return; a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoDefault(true);
  return button;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& text, int x, int y, int w = 165) {
  auto* box = new QCheckBox(text, parent);
  box->setGeometry(x, y, w, 18);
  return box;
}

DropDown* MakeDrop(QWidget* parent, const QStringList& items, int x, int y, int w = 160) {
  auto* box = new DropDown(parent);
  box->addItems(items);
  box->setGeometry(x, y, w, 22);
  box->SetItemIndex(-1);
  return box;
}

// Texts on the dark panels are white; disabled ones a muted grey-green.
void OnDark(QWidget* widget, bool bold = false) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, kTextOnDark);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledOnDark);
  widget->setPalette(palette);
  if (bold) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
  }
}

}  // namespace

void MainWindow::CreateControls() {
  InitResources();
  setWindowTitle(Title());
  setWindowIcon(PictureIcon(QStringLiteral("mark")));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(423, 509);
  QPalette accent = palette();
  accent.setColor(QPalette::Highlight, kAccentDark);
  accent.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(accent);
  QFont font = this->font();
  font.setPixelSize(11);
  setFont(font);
  // The language names offered by both language boxes, in code order.
  LanguageNames = TrackLanguageNames();
  CreateTitleAndMainArea();
  CreateSettingsPanel();
  CreateListPanel();
  // The window buttons travel over the settings panel's background.
  MinimizeBtn->raise();
  CloseBtn->raise();
  // Both panels start closed, their controls out of the keyboard's reach.
  ShowSettingsPanel(false);
  FileListPanel->hide();
  for (QTimer* timer : {&SettingsOpenTimer, &SettingsCloseTimer, &ListCloseTimer, &ListOpenTimer}) timer->setInterval(1);
}

void MainWindow::CreateTitleAndMainArea() {
  TitleBand = MakePicture(this, QStringLiteral("title-band"), 0, 0, 425, 45);
  MinimizeBtn = MakeButton(this, QStringLiteral("minimize"), QStringLiteral("Minimize"), 367, 11, 19, 19);
  CloseBtn = MakeButton(this, QStringLiteral("close"), QStringLiteral("Close"), 392, 11, 19, 19);
  Logo = new SvgPicture(QStringLiteral("logo"), this, [](const QPalette& palette) {
    return std::vector<std::pair<QString, QColor>>{{QStringLiteral("#27321F"), MainAreaColoursOf(palette).Text}};
  });
  Logo->setGeometry(82, 112, 261, 94);
  ConvertBtn = MakeButton(this, QStringLiteral("convert"), QStringLiteral("Open a file and convert!"), 178, 212, 66, 64);
  MakeSampleBtn = MakeButton(this, QStringLiteral("sample"), QStringLiteral("Make a quick sample!"), 200, 300, 23, 23);
  DropBand = new SvgPicture(QStringLiteral("drop-band"), this, [](const QPalette& palette) {
    const MainAreaColours colours = MainAreaColoursOf(palette);
    return std::vector<std::pair<QString, QColor>>{{QStringLiteral("#F4F9EC"), colours.BandFill},
                                                   {QStringLiteral("#C9E29C"), colours.BandStroke},
                                                   {QStringLiteral("#3A4733"), colours.Text}};
  });
  DropBand->setGeometry(8, 352, 409, 63);
  SetBtn = MakeButton(this, QStringLiteral("arrow-right"), QStringLiteral("Open Settings Panel"), 406, 72, 19, 19);
  FileListBtn = MakeButton(this, QStringLiteral("arrow-up"), QStringLiteral("Open Conversion List"), 202, 490, 19, 19);
  OpenADiskFolderBtn =
      MakeButton(this, QStringLiteral("disc"), QStringLiteral("Open Disc/Folder and convert!"), 110, 303, 23, 23);
  OpenADiskFolderBtn->hide();
}

void MainWindow::CreateListPanel() {
  FileListPanel = new ListPanel(List, this);
  FileListPanel->setGeometry(0, 513, 425, 215);
}

void MainWindow::CreateSettingsPanel() {
  // Whatever this function adds to the window belongs to the panel.
  const QList<QWidget*> before = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  SettingsPanelPicture = MakePicture(this, QStringLiteral("settings-panel"), 423, 0, 525, 510);
  // The lines between the groups: a faint light stroke on the dark panel.
  auto bevel = [this](int x, int y, int w, int h) {
    auto* line = new QFrame(this);
    line->setGeometry(x, y, w, h);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255, 34));
    line->setPalette(palette);
    Bevels.push_back(line);
  };

  // Video column, x 431 - 600.
  const int v = 435;
  ContainerLbl = MakeLabel(this, QStringLiteral("Container format"), v, 72);
  FormatGroupBox = new RadioGroup(this, Qt::Horizontal);
  FormatGroupBox->SetItems({QStringLiteral("MKV"), QStringLiteral("MP4")});
  FormatGroupBox->setGeometry(v, 88, 160, 20);
  bevel(v, 112, 160, 2);  // Bevel1
  VideoBitrateLbl = MakeLabel(this, QStringLiteral("Video bitrate"), v, 118);
  VBitrateSpin = new SpinEdit(this);
  VBitrateSpin->setRange(700, 300000);
  VBitrateSpin->setSingleStep(100);
  VBitrateSpin->setGeometry(v, 134, 80, 22);
  AutoBitrateBox = MakeCheck(this, QStringLiteral("Auto"), v + 88, 136, 70);
  OriginalBitrateBox = MakeCheck(this, QStringLiteral("Original bitrate"), v, 160);
  TwoPassLbl = MakeLabel(this, QStringLiteral("2-pass encoding"), v, 184);
  TWOpassGroupBox = new RadioGroup(this, Qt::Horizontal);
  TWOpassGroupBox->SetItems({QStringLiteral("Yes"), QStringLiteral("No")});
  TWOpassGroupBox->setGeometry(v, 200, 160, 20);
  bevel(v, 224, 160, 2);  // Bevel2
  ResizeLbl = MakeLabel(this, QStringLiteral("Resize"), v, 230);
  WidthLbl = MakeLabel(this, QStringLiteral("Width:"), v, 252, 45);
  ResizeBox = MakeDrop(this, {QStringLiteral("Original")}, v + 48, 248, 112);
  DecombBox = MakeCheck(this, QStringLiteral("Decomb"), v, 280);
  DecombBox->setToolTip(QStringLiteral(
      "If you see combing or mouse teeth (horizontal lines) in the preview images, you should apply decomb"));
  NoCropBox = MakeCheck(this, QStringLiteral("No Auto Crop"), v, 302);
  NoCropBox->setToolTip(QStringLiteral("Disable crop the black lines on the sides"));
  AlwaysMakeASampleBox = MakeCheck(this, QStringLiteral("Make a sample"), v, 324);
  AlwaysMakeASampleBox->setToolTip(QStringLiteral("Always create a 1 minute long sample beside the encoded full movie"));
  bevel(v, 348, 160, 2);  // Bevel3
  TuneLbl = MakeLabel(this, QStringLiteral("Tune:"), v, 358, 45);
  TuneBox = MakeDrop(this, {QStringLiteral("None"), QStringLiteral("Film"), QStringLiteral("Animation")}, v + 48, 354, 112);
  TuneBox->setToolTip(QStringLiteral("Type of source: film or classical animation"));

  // Audio column, x 608 - 770.
  const int a = 612;
  ABitrateLbl = MakeLabel(this, QStringLiteral("Audio bitrate"), a, 72);
  ABitrateBox = MakeDrop(this, {}, a, 88, 154);
  DefACodecLbl = MakeLabel(this, QStringLiteral("Default Audio Codec"), a, 118);
  AudioCodecBox = MakeDrop(this, {QStringLiteral("AAC"), QStringLiteral("AC3"), QStringLiteral("MP3")}, a, 134, 154);
  bevel(a, 164, 154, 2);  // Bevel4
  DefALangLbl = MakeLabel(this, QStringLiteral("Default Audio Lang"), a, 170);
  AudioLang = MakeDrop(this, LanguageNames, a, 186, 154);
  KeepAllAudioBox = MakeCheck(this, QStringLiteral("Keep every audio"), a, 214, 154);
  KeepAllAudioBox->setToolTip(QStringLiteral("Keep every audio tracks"));
  bevel(a, 240, 154, 2);  // Bevel5
  GainLbl = MakeLabel(this, QStringLiteral("Gain"), a, 246);
  GainSpin = new SpinEdit(this);
  GainSpin->setRange(-20, 20);
  GainSpin->setSingleStep(1);
  GainSpin->setGeometry(a, 262, 60, 22);
  GainSpin->setToolTip(QStringLiteral("Increase/decrease audio volume"));
  GainUnitLbl = MakeLabel(this, QStringLiteral("dBA"), a + 66, 266, 40);
  MixdownLbl = MakeLabel(this, QStringLiteral("Mixdown"), a, 292);
  MixdownBox = MakeDrop(this,
                        {QStringLiteral("None"), QStringLiteral("Auto"), QStringLiteral("Mono"), QStringLiteral("Stereo"),
                         QStringLiteral("Dolby Pro Logic II"), QStringLiteral("Dolby Surround"),
                         QStringLiteral("5.1 channels"), QStringLiteral("6.1 channels"), QStringLiteral("7.1 channels")},
                        a, 308, 154);
  MixdownBox->SetItemIndex(4);

  // Subtitle and profile column, x 784 - 943.
  const int s = 788;
  DefSubLang = MakeLabel(this, QStringLiteral("Default Subtitle Lang"), s, 72);
  SubtitleLang = MakeDrop(this, LanguageNames, s, 88, 152);
  SubtitleGroup = new RadioGroup(this);
  SubtitleGroup->SetItems({QStringLiteral("Keep own subtitle"), QStringLiteral("Keep every subtitles"),
                           QStringLiteral("Disable subtitles")});
  SubtitleGroup->setGeometry(s, 116, 152, 66);
  SubtitleGroup->setToolTip(QStringLiteral(
      "1. Keep my own language subtitle\r\n2. Keep every subtitles\r\n3. Disable every subtitles"));
  bevel(s, 190, 152, 2);  // Bevel6
  ProfilesLbl = MakeLabel(this, QStringLiteral("Profiles"), s, 198);
  PresetsBox = MakeDrop(this, {}, s, 214, 152);
  AddBuiltInPresetItems(PresetsBox);

  bevel(439, 463, 496, 2);  // Bevel7
  bevel(600, 69, 2, 388);   // Bevel8
  bevel(770, 69, 2, 388);   // Bevel9

  VersionLbl = MakeLabel(this, QString(), 440, 479, 120, 18);
  OnDark(VersionLbl);
  QFont versionFont = VersionLbl->font();
  versionFont.setPixelSize(13);
  VersionLbl->setFont(versionFont);
  DonateBtn = MakeButton(this, QStringLiteral("donate"), QStringLiteral("Donate Quillvane!"), 646, 471, 76, 30,
                         QStringLiteral("Donate"));
  HomeBtn = MakeButton(this, QStringLiteral("home"), QStringLiteral("Go to my homepage"), 857, 471, 30, 30);
  ShareBtn = MakeButton(this, QStringLiteral("social"), QStringLiteral("Go to my homepage"), 898, 471, 30, 30);

  for (QWidget* heading : std::initializer_list<QWidget*>{ContainerLbl, VideoBitrateLbl, TwoPassLbl, ResizeLbl, ABitrateLbl,
                                                          DefACodecLbl, DefALangLbl, GainLbl, MixdownLbl, DefSubLang,
                                                          ProfilesLbl})
    OnDark(heading, true);
  for (QWidget* text : std::initializer_list<QWidget*>{WidthLbl, TuneLbl, GainUnitLbl, FormatGroupBox, AutoBitrateBox,
                                                       OriginalBitrateBox, TWOpassGroupBox, DecombBox, NoCropBox,
                                                       AlwaysMakeASampleBox, KeepAllAudioBox, SubtitleGroup})
    OnDark(text);

  for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!before.contains(widget)) SettingsPanelWidgets.push_back(widget);
}

void MainWindow::ShowSettingsPanel(bool shown) {
  for (QWidget* widget : SettingsPanelWidgets) widget->setVisible(shown);
}

void MainWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), MainAreaColoursOf(palette()).Background); }
