#include "encode/EncoderProcess.h"

#include "encode/EncoderProgress.h"
#include "encode/StatusWindow.h"

namespace {
constexpr int kStopGraceMs = 5000;
}

EncoderProcess::EncoderProcess(QObject* parent) : QObject(parent), window_(std::make_unique<StatusWindow>()) {
  // Progress comes on standard output; the encoder's diagnostics pass through
  // to ours, and it reads nothing.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.setStandardInputFile(QProcess::nullDevice());
  killTimer_.setSingleShot(true);
  killTimer_.setInterval(kStopGraceMs);
  connect(&killTimer_, &QTimer::timeout, &process_, &QProcess::kill);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EncoderProcess::ReadProgress);
  connect(&process_, &QProcess::finished, this, &EncoderProcess::Finished);
  connect(window_.get(), &StatusWindow::StopRequested, this, &EncoderProcess::Stop);
}

EncoderProcess::~EncoderProcess() {
  // Going away with the window: the encoder is ended without reporting to a
  // handler that may be half destroyed.
  process_.disconnect(this);
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished();
  }
}

bool EncoderProcess::Start(const QString& program, const QStringList& arguments, const QString& workingDir,
                           QString* error) {
  if (IsRunning()) {
    if (error) *error = QStringLiteral("The encoder is already running.");
    return false;
  }
  pending_.clear();
  process_.setWorkingDirectory(workingDir);
  process_.start(program, arguments);
  if (!process_.waitForStarted()) {
    if (error) *error = process_.errorString();
    return false;
  }
  window_->ShowStarted();
  window_->ShowBatch(batch_.Number > 0 ? BatchStatusText(batch_, -1) : QString());
  runClock_.start();
  return true;
}

bool EncoderProcess::IsRunning() const { return process_.state() != QProcess::NotRunning; }

void EncoderProcess::Stop() {
  if (!IsRunning()) return;
  process_.terminate();
  killTimer_.start();
}

void EncoderProcess::ShowError(const QString& text) { window_->ShowError(text); }

void EncoderProcess::ReadProgress() {
  pending_ += process_.readAllStandardOutput();
  std::optional<EncoderProgress> latest;
  for (const QString& line : TakeOutputLines(&pending_))
    if (const auto progress = ParseProgressLine(line)) latest = progress;
  if (!latest) return;
  window_->ShowProgress(*latest);
  if (batch_.Number > 0)
    window_->ShowBatch(BatchStatusText(
        batch_, BatchSecondsLeft(batch_, latest->OverallPercent() / 100.0, runClock_.elapsed() / 1000.0)));
}

void EncoderProcess::SetBatchPosition(const BatchPosition& position) { batch_ = position; }

void EncoderProcess::Finished(int exitCode, QProcess::ExitStatus status) {
  killTimer_.stop();
  ReadProgress();
  window_->ShowEnded();
  emit Terminated(exitCode, status == QProcess::CrashExit);
}
