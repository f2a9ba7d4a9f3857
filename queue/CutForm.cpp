/*
 * Builds a dialog of fixed size with two time edits, and on OK lets the main window update its
 * settings before closing. The probe fills the edits directly, so they must exist once the
 * constructor has run.
 */
#include "queue/CutForm.h"

#include <QLabel>
#include <QPushButton>

#include "app/CutWindowLook.h"
#include "app/WindowPictures.h"
#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"

TCutWindow::TCutWindow(TForm1* mainWindow, QWidget* parent) : QDialog(parent), Main(mainWindow) {
  setFixedSize(349, 185);
  // Created first because Qt stacks later siblings on top; created last, the panel would cover the
  // edits.
  CutPanelImg = new SvgPicture(QStringLiteral("cut-panel"), this);
  CutPanelImg->setGeometry(0, 0, 349, 185);
  SelFileLabel = new QLabel(QStringLiteral("No file selected"), this);
  SelFileLabel->setGeometry(3, 5, 343, 36);
  SelFileLabel->setAlignment(Qt::AlignCenter);
  SelFileLabel->setWordWrap(true);
  StartEdit = new TimeEdit(this);
  StartEdit->setGeometry(100, 53, 59, 24);
  Label8 = new QLabel(QStringLiteral("-"), this);
  Label8->move(171, 57);
  StopEdit = new TimeEdit(this);
  StopEdit->setGeometry(188, 53, 59, 24);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setGeometry(129, 96, 91, 25);
  CutPanelCapLbl = new QLabel(QStringLiteral("Set start and end time"), this);
  CutPanelCapLbl->setGeometry(0, 152, 147, 16);
  CutPanelCapLbl->setAlignment(Qt::AlignCenter);
  connect(OkBtn, &QPushButton::clicked, this, &TCutWindow::OkBtnClick);
  ApplyCutWindowLook(*this);
}

void TCutWindow::FormCreate() {
  // The text must be set before centring, which measures it.
  if (Main) Main->SetCutFormResourcesText();
  CentreCaption();
}

void TCutWindow::CentreCaption() {
  CutPanelCapLbl->adjustSize();
  // A caption 147 wide in the 349 wide window lands at 174 - 73 = 101.
  CutPanelCapLbl->move(width() / 2 - CutPanelCapLbl->width() / 2, CutPanelCapLbl->y());
}

void TCutWindow::OkBtnClick() {
  if (Main) Main->GeneralUpdateVideoSettings();
  accept();
}
