#include <algorithm>

#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "app/WindowPictures.h"
#include "app/WindowSlides.h"
#include "app/MainWindow.h"
#include "app/panels/SettingsPanel.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredValues.h"

// The window's own title band and buttons, the slides of the settings panel
// and of the conversion list, and the web buttons.
//
// A closed panel's controls are hidden, so neither Tab nor a shortcut can
// change what cannot be seen: a panel is shown as its opening slide starts
// and hidden when its closing slide ends; the sample button is hidden while
// the list lies over it. A toggle leaves the keyboard's
// focus where it is, except in a panel that closes: from there it goes to
// the panel's toggle, so a keyboard user keeps their place.

using namespace WindowSlides;

namespace {

QString AddressOf(const IniFile& ini, const StoredValues::Key& address) {
  return ini.ReadString(SettingsFile::Section(), QString::fromLatin1(address.name),
                        QString::fromLatin1(address.missing));
}

bool HoldsFocus(const QWidget* widget, const QWidget* focused) {
  return focused && (widget == focused || widget->isAncestorOf(focused));
}

}  // namespace

void MainWindow::ConnectWindowHandlers() {
  connect(SetBtn, &QPushButton::clicked, this, &MainWindow::SetBtnClick);
  connect(FileListBtn, &QPushButton::clicked, this, &MainWindow::FileListBtnClick);
  connect(OpenADiskFolderBtn, &QPushButton::clicked, this, &MainWindow::FileListBtnClick);
  connect(MinimizeBtn, &QPushButton::clicked, this, &MainWindow::MinimizeBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &MainWindow::CloseBtnClick);
  connect(SettingsView, &SettingsPanel::DonateClicked, this, &MainWindow::DonateBtnClick);
  connect(SettingsView, &SettingsPanel::HomeClicked, this, &MainWindow::HomeBtnClick);
  connect(SettingsView, &SettingsPanel::ShareClicked, this, &MainWindow::ShareBtnClick);
  connect(ConvertBtn, &QPushButton::clicked, this, &MainWindow::ConvertBtnClick);
  connect(MakeSampleBtn, &QPushButton::clicked, this, &MainWindow::MakeSampleBtnClick);
  connect(&SettingsOpenTimer, &QTimer::timeout, this, &MainWindow::SettingsOpenStep);
  connect(&SettingsCloseTimer, &QTimer::timeout, this, &MainWindow::SettingsCloseStep);
  connect(&ListCloseTimer, &QTimer::timeout, this, &MainWindow::ListCloseStep);
  connect(&ListOpenTimer, &QTimer::timeout, this, &MainWindow::ListOpenStep);
  SetUpKeyboard();
}

// A click starts a slide only from a resting state; while the window is
// between the two widths it does nothing.
void MainWindow::SetBtnClick() {
  if (width() == kClosedWidth && !SettingsCloseTimer.isActive()) {
    ShowSettingsPanel(true);
    SettingsOpenTimer.start();
  } else if (width() == kOpenWidth && !SettingsOpenTimer.isActive()) {
    if (HoldsFocus(SettingsView, focusWidget())) SetBtn->setFocus();
    SettingsCloseTimer.start();
  }
}

void MainWindow::FileListBtnClick() {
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

void MainWindow::SettingsOpenStep() {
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
void MainWindow::SettingsCloseStep() {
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

void MainWindow::ListCloseStep() {
  if (FileListPanel->y() >= kListStopClosing) {
    ListCloseTimer.stop();
    FileListPanel->hide();
    FileListBtn->setIcon(PictureIcon(QStringLiteral("arrow-up")));
    return;
  }
  FileListPanel->move(FileListPanel->x(), FileListPanel->y() + kStep);
  if (FileListBtn->y() < kListButtonStopClosing) FileListBtn->move(FileListBtn->x(), FileListBtn->y() + kStep);
  ShowWhatTheListLeaves();
}

void MainWindow::ListOpenStep() {
  if (FileListPanel->y() <= kListOpenTop) {
    ListOpenTimer.stop();
    FileListBtn->setIcon(PictureIcon(QStringLiteral("arrow-down")));
    return;
  }
  FileListPanel->move(FileListPanel->x(), FileListPanel->y() - kStep);
  if (FileListBtn->y() > kListButtonOpenTop) FileListBtn->move(FileListBtn->x(), FileListBtn->y() - kStep);
  ShowWhatTheListLeaves();
}

void MainWindow::ShowWhatTheListLeaves() {
  MakeSampleBtn->setVisible(!ListCovers(FileListPanel->y(), MakeSampleBtn->geometry()));
}

void MainWindow::CloseTopPanel() {
  if (FileListPanel->y() == kListOpenTop)
    FileListBtnClick();
  else if (width() == kOpenWidth)
    SetBtnClick();
}

void MainWindow::ShowListAndAddFiles() {
  if (FileListPanel->y() == kListClosedTop && !ListOpenTimer.isActive()) FileListBtnClick();
  AddFilesClick();
}

void MainWindow::ShowListAndAddFolder() {
  if (FileListPanel->y() == kListClosedTop && !ListOpenTimer.isActive()) FileListBtnClick();
  AddFolderClick();
}

void MainWindow::KeepFormOnScreen(QWidget* form) {
  if (QScreen* screen = form->screen())
    form->move(CentredOnWorkArea(screen->availableGeometry().size(), form->frameGeometry().size()));
}

void MainWindow::MinimizeBtnClick() { showMinimized(); }

// Shut-down runs as for any close of the window (see closeEvent).
void MainWindow::CloseBtnClick() { close(); }

void MainWindow::EndOnRequest() {
  EndRequested = true;
  close();
}

void MainWindow::DonateBtnClick() { Ui->OpenLocation(AddressOf(*Core->Ini, StoredValues::kDonateUrl)); }
void MainWindow::HomeBtnClick() { Ui->OpenLocation(AddressOf(*Core->Ini, StoredValues::kHomeUrl)); }
void MainWindow::ShareBtnClick() { Ui->OpenLocation(AddressOf(*Core->Ini, StoredValues::kSocialUrl)); }

// The window has no system frame: a press on the title band moves it, by
// the window manager where the platform offers that (Wayland allows nothing
// else), by hand otherwise.
void MainWindow::mousePressEvent(QMouseEvent* event) {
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

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if (DraggingWindow && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - DragOffset);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}
