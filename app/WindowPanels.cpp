#include <algorithm>

#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "app/WebAddresses.h"
#include "app/WindowPictures.h"
#include "app/WindowSlides.h"
#include "app/qvmainf.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

// The window's own title band and buttons, the slides of the settings panel
// and of the conversion list, and the web buttons.
//
// A closed panel's controls are hidden, so neither Tab nor a shortcut can
// change what cannot be seen: a panel is shown as its opening slide starts
// and hidden when its closing slide ends. A toggle leaves the keyboard's
// focus where it is, except in a panel that closes: from there it goes to
// the panel's toggle, so a keyboard user keeps their place.

using namespace WindowSlides;

namespace {

QString AddressOf(const TIniFile& ini, const WebAddress& address) {
  return ini.ReadString(SettingsFile::Section(), QString::fromLatin1(address.key),
                        QString::fromLatin1(address.fallback));
}

bool HoldsFocus(const QWidget* widget, const QWidget* focused) {
  return focused && (widget == focused || widget->isAncestorOf(focused));
}

}  // namespace

void TForm1::ConnectWindowHandlers() {
  connect(SetBtn, &QPushButton::clicked, this, &TForm1::SetBtnClick);
  connect(FileListBtn, &QPushButton::clicked, this, &TForm1::FileListBtnClick);
  connect(OpenADiskFolderBtn, &QPushButton::clicked, this, &TForm1::FileListBtnClick);
  connect(MinimizeBtn, &QPushButton::clicked, this, &TForm1::MinimizeBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TForm1::CloseBtnClick);
  connect(DonateBtn, &QPushButton::clicked, this, &TForm1::DonateBtnClick);
  connect(HomeBtn, &QPushButton::clicked, this, &TForm1::HomeBtnClick);
  connect(ShareBtn, &QPushButton::clicked, this, &TForm1::ShareBtnClick);
  connect(ConvertBtn, &QPushButton::clicked, this, &TForm1::ConvertBtnClick);
  connect(MakeSampleBtn, &QPushButton::clicked, this, &TForm1::MakeSampleBtnClick);
  connect(&SettingsOpenTimer, &QTimer::timeout, this, &TForm1::SettingsOpenStep);
  connect(&SettingsCloseTimer, &QTimer::timeout, this, &TForm1::SettingsCloseStep);
  connect(&ListCloseTimer, &QTimer::timeout, this, &TForm1::ListCloseStep);
  connect(&ListOpenTimer, &QTimer::timeout, this, &TForm1::ListOpenStep);
  SetUpKeyboard();
}

// A click starts a slide only from a resting state; while the window is
// between the two widths it does nothing.
void TForm1::SetBtnClick() {
  if (width() == kClosedWidth && !SettingsCloseTimer.isActive()) {
    ShowSettingsPanel(true);
    SettingsOpenTimer.start();
  } else if (width() == kOpenWidth && !SettingsOpenTimer.isActive()) {
    if (std::any_of(SettingsPanelWidgets.begin(), SettingsPanelWidgets.end(),
                    [this](const QWidget* widget) { return HoldsFocus(widget, focusWidget()); }))
      SetBtn->setFocus();
    SettingsCloseTimer.start();
  }
}

void TForm1::FileListBtnClick() {
  if (FileListPanel->y() == kListOpenTop) {
    if (HoldsFocus(FileListPanel, focusWidget())) FileListBtn->setFocus();
    ListCloseTimer.start();
  }
  if (FileListPanel->y() == kListClosedTop) {
    FileListPanel->show();
    ListOpenTimer.start();
  }
  // Opening the list also opens a closed settings panel.
  if (width() < kListOpensSettingsBelow && FileListPanel->y() == kListClosedTop) SetBtnClick();
}

void TForm1::SettingsOpenStep() {
  if (width() >= kOpenWidth) {
    SettingsOpenTimer.stop();
    CloseBtn->move(kCloseOpenLeft, CloseBtn->y());
    MinimizeBtn->move(kMinimizeOpenLeft, MinimizeBtn->y());
    SetBtn->setIcon(PictureIcon(QStringLiteral("arrow-left")));
    KeepFormOnScreen(this);
    return;
  }
  setFixedWidth(width() + kStep);
  if (CloseBtn->x() < kCloseTravelLimit) CloseBtn->move(CloseBtn->x() + kStep, CloseBtn->y());
  if (MinimizeBtn->x() < kMinimizeOpenLeft) MinimizeBtn->move(MinimizeBtn->x() + kStep, MinimizeBtn->y());
}

// Closing keeps the window where it is.
void TForm1::SettingsCloseStep() {
  if (width() <= kClosedWidth) {
    SettingsCloseTimer.stop();
    ShowSettingsPanel(false);
    CloseBtn->move(kCloseClosedLeft, CloseBtn->y());
    MinimizeBtn->move(kMinimizeClosedLeft, MinimizeBtn->y());
    SetBtn->setIcon(PictureIcon(QStringLiteral("arrow-right")));
    return;
  }
  setFixedWidth(width() - kStep);
  if (CloseBtn->x() > kCloseClosedLeft) CloseBtn->move(CloseBtn->x() - kStep, CloseBtn->y());
  if (MinimizeBtn->x() > kMinimizeClosedLeft) MinimizeBtn->move(MinimizeBtn->x() - kStep, MinimizeBtn->y());
}

void TForm1::ListCloseStep() {
  if (FileListPanel->y() >= kListStopClosing) {
    ListCloseTimer.stop();
    FileListPanel->hide();
    FileListBtn->setIcon(PictureIcon(QStringLiteral("arrow-up")));
    return;
  }
  FileListPanel->move(FileListPanel->x(), FileListPanel->y() + kStep);
  if (FileListBtn->y() < kListButtonStopClosing) FileListBtn->move(FileListBtn->x(), FileListBtn->y() + kStep);
}

void TForm1::ListOpenStep() {
  if (FileListPanel->y() <= kListOpenTop) {
    ListOpenTimer.stop();
    FileListBtn->setIcon(PictureIcon(QStringLiteral("arrow-down")));
    return;
  }
  FileListPanel->move(FileListPanel->x(), FileListPanel->y() - kStep);
  if (FileListBtn->y() > kListButtonOpenTop) FileListBtn->move(FileListBtn->x(), FileListBtn->y() - kStep);
}

void TForm1::CloseTopPanel() {
  if (FileListPanel->y() == kListOpenTop)
    FileListBtnClick();
  else if (width() == kOpenWidth)
    SetBtnClick();
}

void TForm1::AddFilesFromKeyboard() {
  if (FileListPanel->y() == kListClosedTop && !ListOpenTimer.isActive()) FileListBtnClick();
  AddFileBtn->click();
}

void TForm1::showEvent(QShowEvent* event) {
  if (!ShownBefore && !event->spontaneous()) {
    ShownBefore = true;
    if (QScreen* screen = this->screen()) move(CentredOnScreen(screen->availableGeometry(), frameGeometry().size()));
  }
  QWidget::showEvent(event);
}

void TForm1::KeepFormOnScreen(QWidget* form) {
  if (QScreen* screen = form->screen())
    form->move(CentredOnWorkArea(screen->availableGeometry().size(), form->frameGeometry().size()));
}

void TForm1::MinimizeBtnClick() { showMinimized(); }

// Shut-down runs as for any close of the window (see closeEvent).
void TForm1::CloseBtnClick() { close(); }

void TForm1::DonateBtnClick() { Ui->OpenLocation(AddressOf(*IniFile, WebAddresses::kDonate)); }
void TForm1::HomeBtnClick() { Ui->OpenLocation(AddressOf(*IniFile, WebAddresses::kHome)); }
void TForm1::ShareBtnClick() { Ui->OpenLocation(AddressOf(*IniFile, WebAddresses::kSocial)); }

// The window has no system frame: a press on the title band moves it, by
// the window manager where the platform offers that (Wayland allows nothing
// else), by hand otherwise.
void TForm1::mousePressEvent(QMouseEvent* event) {
  DraggingWindow = false;
  if (event->button() == Qt::LeftButton && event->position().y() < kTitleBandHeight) {
    event->accept();
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    DraggingWindow = true;
    DragOffset = event->globalPosition().toPoint() - pos();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  if (DraggingWindow && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - DragOffset);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}
