#include "app/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>

#include "app/MainAreaColours.h"
#include "app/WindowPictures.h"
#include "app/panels/ControlLook.h"
#include "app/panels/SettingsPanel.h"
#include "app/widgets/FocusRing.h"
#include "app/widgets/WindowRole.h"
#include "i18n/InterfaceLanguage.h"

// Creates the controls with their designed texts, choices and positions, and
// gives them the window's look: our pictures, white texts on the dark panels,
// the main area and the list in the colours of the desktop's theme.

static void InitResources() { Q_INIT_RESOURCE(quillvane); }

namespace {

const QColor kAccentDark(kAccentGreenDark);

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
  CreateTitleAndMainArea();
  CreateSettingsPanel();
  CreateListPanel();
  // The style's focus mark hardly shows on the dark settings panel: a ring in
  // the accent does. The list panel's buttons draw their own.
  new FocusRing(SettingsView, QColor(kAccentGreen));
  ReportPlainWindowsAsWindows();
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
  // The function pairs a colour written in the picture with the theme's colour for it.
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
  // Ends flush with the window's bottom edge: 490 + 19 = 509.
  FileListBtn = MakeButton(this, QStringLiteral("arrow-up"), QStringLiteral("Open Conversion List"), 202, 490, 19, 19);
  OpenADiskFolderBtn =
      MakeButton(this, QStringLiteral("disc"), QStringLiteral("Open Disc/Folder and convert!"), 110, 303, 23, 23);
  // An explicit hide() outlasts the window's own show(), so this button stays out of view until it
  // is shown by name.
  OpenADiskFolderBtn->hide();
}

void MainWindow::CreateListPanel() {
  FileListPanel = new ListPanel(List, this);
  // Starts 4 pixels below the window's bottom edge at 509, so none of it lies inside the closed
  // window.
  FileListPanel->setGeometry(0, 513, 425, 215);
}

void MainWindow::CreateSettingsPanel() {
  SettingsView = new SettingsPanel(this);
  // x equals the window's width, so the panel begins just past the right edge.
  SettingsView->move(423, 0);
}

void MainWindow::ShowSettingsPanel(bool shown) { SettingsView->setVisible(shown); }

void MainWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), MainAreaColoursOf(palette()).Background); }
