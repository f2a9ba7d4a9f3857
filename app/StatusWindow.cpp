#include "app/StatusWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/HintPause.h"

StatusWindow::StatusWindow() {
  // The platform adds the program's name to a title that does not end
  // with it; this one ends with it, so it is shown as it is.
  setWindowTitle(QStringLiteral("Converting... (please don't close) \u2014 ") + QGuiApplication::applicationDisplayName());
  resize(500, 100);
  BatchLbl = new QLabel(this);
  BatchLbl->hide();
  Bar = new QProgressBar(this);
  Bar->setRange(0, 1000);
  Bar->setTextVisible(false);
  StatusLbl = new QLabel(this);
  SkipBtn = new QPushButton(QStringLiteral("Skip this file"), this);
  StopBtn = new QPushButton(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(StatusLbl, 1);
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
  SetHintPause(this);
}

void StatusWindow::ShowStarted() {
  Running = true;
  Bar->setValue(0);
  Bar->show();
  StatusLbl->setText(QStringLiteral("Starting..."));
  StopBtn->setText(QStringLiteral("Stop"));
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
  StopBtn->setText(Running ? QStringLiteral("Stop") : QStringLiteral("Close"));
  SkipBtn->setVisible(Running);
  show();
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
