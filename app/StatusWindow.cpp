#include "app/StatusWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/HintPause.h"
#include "i18n/NamedTexts.h"

// Closing the window while the encoder runs stops the batch, as its title
// says; once it has ended, closing only puts the window away.
StatusWindow::StatusWindow() {
  SetTitle(NamedText("status.converting"));
  resize(500, 100);
  BatchLbl = new QLabel(this);
  BatchLbl->hide();
  Bar = new QProgressBar(this);
  Bar->setRange(0, 1000);
  Bar->setTextVisible(false);
  StatusLbl = new QLabel(this);
  SkipBtn = new QPushButton(this);
  StopBtn = new QPushButton(this);
  OpenFolderBtn = new QPushButton(this);
  OpenFolderBtn->hide();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(StatusLbl, 1);
  bottom->addWidget(OpenFolderBtn);
  bottom->addWidget(SkipBtn);
  bottom->addWidget(StopBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BatchLbl);
  layout->addWidget(Bar);
  layout->addLayout(bottom);
  connect(StopBtn, &QPushButton::clicked, this, &StatusWindow::StopBtnClick);
  connect(SkipBtn, &QPushButton::clicked, this, [this] {
    if (Running) emit SkipRequested();
  });
  connect(OpenFolderBtn, &QPushButton::clicked, this, &StatusWindow::OpenFolderRequested);
  SetHintPause(this);
}

void StatusWindow::SetTitle(const QString& title) {
  // The platform adds the program's name to a title that does not end
  // with it; this one ends with it, so it is shown as it is.
  setWindowTitle(title + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName());
}

void StatusWindow::ShowStarted() {
  Running = true;
  SetTitle(NamedText("status.converting"));
  OpenFolderBtn->hide();
  Bar->setValue(0);
  Bar->show();
  StatusLbl->setText(NamedText("status.starting"));
  StopBtn->setText(NamedText("status.stop"));
  SkipBtn->setText(NamedText("status.skip"));
  SkipBtn->show();
  show();
}

void StatusWindow::ShowProgress(double percent, const QString& text) {
  Bar->setValue(static_cast<int>(percent * 10));
  StatusLbl->setText(text);
}

void StatusWindow::ShowBatch(const QString& text) {
  BatchLbl->setText(text);
  BatchLbl->setVisible(!text.isEmpty());
}

void StatusWindow::ShowEnded() {
  Running = false;
  hide();
}

void StatusWindow::ShowError(const QString& text) {
  Bar->hide();
  StatusLbl->setText(text);
  StopBtn->setText(NamedText(Running ? "status.stop" : "status.close"));
  SkipBtn->setVisible(Running);
  if (!Running) SetTitle(NamedText("status.finished"));
  show();
}

void StatusWindow::ShowSummary(const QString& text, const QString& openCaption) {
  ShowError(text);
  OpenFolderBtn->setText(openCaption);
  OpenFolderBtn->setVisible(!openCaption.isEmpty());
}

void StatusWindow::StopBtnClick() {
  if (Running)
    emit StopRequested();
  else
    hide();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  // Closing the window of a running encoder ends it, as closing its console would.
  if (Running) emit StopRequested();
  event->accept();
}
