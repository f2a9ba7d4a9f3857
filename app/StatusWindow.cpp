#include "app/StatusWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/HintPause.h"
#include "app/widgets/WindowRole.h"
#include "i18n/NamedTexts.h"

// Closing the window while an encoder runs stops the batch, as its title
// says; once it has ended, closing only puts the window away.
StatusWindow::StatusWindow() {
  ReportPlainWindowsAsWindows();
  SetTitle(NamedText("status.converting"));
  resize(500, 100);
  linesLayout_ = new QVBoxLayout;
  statusLbl_ = new QLabel(this);
  statusLbl_->setObjectName(QStringLiteral("status"));
  pauseBtn_ = new QPushButton(this);
  pauseBtn_->setObjectName(QStringLiteral("pause"));
  pauseBtn_->hide();
  stopBtn_ = new QPushButton(this);
  stopBtn_->setObjectName(QStringLiteral("stop"));
  stopBtn_->setText(NamedText("status.stop"));
  openFolderBtn_ = new QPushButton(this);
  openFolderBtn_->setObjectName(QStringLiteral("open-folder"));
  openFolderBtn_->hide();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(statusLbl_, 1);
  bottom->addWidget(openFolderBtn_);
  bottom->addWidget(pauseBtn_);
  bottom->addWidget(stopBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(linesLayout_);
  layout->addLayout(bottom);
  connect(stopBtn_, &QPushButton::clicked, this, &StatusWindow::StopBtnClick);
  connect(pauseBtn_, &QPushButton::clicked, this, [this] {
    if (Busy()) emit PauseRequested(!paused_);
  });
  connect(openFolderBtn_, &QPushButton::clicked, this, &StatusWindow::OpenFolderRequested);
  barTimer_.setSingleShot(true);
  barTimer_.setInterval(kBarMs);
  connect(&barTimer_, &QTimer::timeout, this, &StatusWindow::ShowBars);
  SetHintPause(this);
}

void StatusWindow::SetTitle(const QString& title) {
  // The platform adds the program's name to a title that does not end
  // with it; this one ends with it, so it is shown as it is.
  setWindowTitle(title + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName());
}

StatusWindow::FileLine* StatusWindow::LineOf(const QString& file) {
  const auto at = std::find_if(lines_.begin(), lines_.end(), [&file](const FileLine& line) { return line.File == file; });
  return at == lines_.end() ? nullptr : &*at;
}

void StatusWindow::ShowStarted(const QString& file, const QString& caption) {
  if (!Running()) {
    // What an earlier batch or run left shown goes.
    openFolderBtn_->hide();
    statusLbl_->setText(NamedText("status.starting"));
    stopBtn_->setText(NamedText("status.stop"));
    pauseBtn_->show();
    ShowPaused(false);
  }
  if (FileLine* shown = LineOf(file)) {
    shown->Caption->setText(caption);
    shown->Caption->setVisible(!caption.isEmpty());
    shown->Bar->setValue(0);
    show();
    return;
  }
  // A line of a file that ended is used again: a batch of thousands of
  // short files builds no widgets per file.
  FileLine line = spare_.empty() ? MakeLine() : spare_.back();
  if (!spare_.empty()) spare_.pop_back();
  line.File = file;
  line.Caption->setText(caption);
  line.Caption->setVisible(!caption.isEmpty());
  line.Bar->setValue(0);
  line.Bar->setAccessibleName(caption.isEmpty() ? NamedText("status.converting") : caption);
  line.Skip->setText(NamedText("status.skip"));
  line.Skip->setAccessibleName(NamedText("status.skip") + (caption.isEmpty() ? QString() : QStringLiteral(": ") + caption));
  // At the end, in the order the files started.
  linesLayout_->removeWidget(line.Box);
  linesLayout_->addWidget(line.Box);
  line.Box->show();
  lines_.push_back(line);
  show();
}

StatusWindow::FileLine StatusWindow::MakeLine() {
  FileLine line;
  line.Box = new QWidget(this);
  line.Caption = new QLabel(line.Box);
  line.Caption->setObjectName(QStringLiteral("file-caption"));
  line.Bar = new QProgressBar(line.Box);
  line.Bar->setRange(0, 1000);
  line.Bar->setTextVisible(false);
  line.Skip = new QPushButton(line.Box);
  line.Skip->setObjectName(QStringLiteral("skip"));
  auto* barRow = new QHBoxLayout;
  barRow->addWidget(line.Bar, 1);
  barRow->addWidget(line.Skip);
  auto* box = new QVBoxLayout(line.Box);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(line.Caption);
  box->addLayout(barRow);
  connect(line.Skip, &QPushButton::clicked, this, [this, owner = line.Box] {
    const auto at = std::find_if(lines_.begin(), lines_.end(), [owner](const FileLine& shown) { return shown.Box == owner; });
    if (at != lines_.end()) emit SkipRequested(at->File);
  });
  line.Skip->setToolTipDuration(kHintPauseMs);
  return line;
}

void StatusWindow::ShowProgress(const QString& file, double percent, const QString& text) {
  // A bar is painted at most every kBarMs: encoders report several times a
  // second each, and a painted bar costs more than all else a report does.
  if (LineOf(file)) barValues_.insert(file, static_cast<int>(percent * 10));
  if (!barTimer_.isActive()) barTimer_.start();
  statusLbl_->setText(text);
}

void StatusWindow::ShowBars() {
  for (auto value = barValues_.constBegin(); value != barValues_.constEnd(); ++value)
    if (FileLine* line = LineOf(value.key())) line->Bar->setValue(value.value());
  barValues_.clear();
}

void StatusWindow::ShowEnded(const QString& file) {
  const auto at = std::find_if(lines_.begin(), lines_.end(), [&file](const FileLine& line) { return line.File == file; });
  if (at == lines_.end()) return;
  at->Box->hide();
  barValues_.remove(file);
  spare_.push_back(*at);
  lines_.erase(at);
  // A paused batch stays, to be resumed or stopped.
  if (Busy()) return;
  pauseBtn_->hide();
  hide();
}

void StatusWindow::ShowPaused(bool paused) {
  paused_ = paused;
  pauseBtn_->setText(NamedText(paused ? "status.resume" : "status.pause"));
  // After the text, which sets a shortcut of its own.
  pauseBtn_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  SetTitle(NamedText(paused ? "status.paused" : "status.converting"));
  if (!Busy() && isVisible() && pauseBtn_->isVisible()) {
    pauseBtn_->hide();
    hide();
  }
}

void StatusWindow::ShowError(const QString& text) {
  if (!Running()) {
    statusLbl_->setText(text);
    stopBtn_->setText(NamedText("status.close"));
    SetTitle(NamedText("status.finished"));
  } else {
    // The other files go on: the failed one's words stay under their lines.
    statusLbl_->setText(text);
  }
  show();
}

void StatusWindow::ShowSummary(const QString& text, const QString& openCaption) {
  ShowError(text);
  openFolderBtn_->setText(openCaption);
  openFolderBtn_->setVisible(!openCaption.isEmpty());
}

QStringList StatusWindow::FileCaptions() const {
  QStringList captions;
  for (const FileLine& line : lines_) captions << line.Caption->text();
  return captions;
}

QString StatusWindow::StatusText() const { return statusLbl_->text(); }

void StatusWindow::ClickStop() { stopBtn_->click(); }

void StatusWindow::ClickPause() { pauseBtn_->click(); }

void StatusWindow::ClickSkip(const QString& file) {
  if (FileLine* line = LineOf(file)) line->Skip->click();
}

void StatusWindow::StopBtnClick() {
  if (Busy())
    emit StopRequested();
  else
    hide();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  // Closing the window of a running encoder ends it, as closing its console would.
  if (Busy()) emit StopRequested();
  event->accept();
}
