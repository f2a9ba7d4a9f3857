#include "encode/EncoderProcess.h"

namespace {
constexpr int kStopGraceMs = 5000;
}

EncoderProcess::EncoderProcess(QObject* parent) : QObject(parent) {
  // Progress comes on standard output; the encoder's diagnostics pass through
  // to ours, and it reads nothing.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.setStandardInputFile(QProcess::nullDevice());
  killTimer_.setSingleShot(true);
  killTimer_.setInterval(kStopGraceMs);
  connect(&killTimer_, &QTimer::timeout, &process_, &QProcess::kill);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EncoderProcess::ReadProgress);
  connect(&process_, &QProcess::finished, this, &EncoderProcess::Finished);
}

EncoderProcess::~EncoderProcess() { Kill(); }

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
  return true;
}

bool EncoderProcess::IsRunning() const { return process_.state() != QProcess::NotRunning; }

void EncoderProcess::Stop() {
  if (!IsRunning()) return;
  process_.terminate();
  killTimer_.start();
}

void EncoderProcess::Kill() {
  // Whoever asks for this is going away: no report to a half-destroyed handler.
  process_.disconnect(this);
  killTimer_.stop();
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished();
  }
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EncoderProcess::ReadProgress);
  connect(&process_, &QProcess::finished, this, &EncoderProcess::Finished);
}

void EncoderProcess::ReadProgress() {
  pending_ += process_.readAllStandardOutput();
  std::optional<EncoderProgress> latest;
  for (const QString& line : TakeOutputLines(&pending_))
    if (const auto progress = ParseProgressLine(line)) latest = progress;
  if (latest) emit Progress(*latest);
}

void EncoderProcess::Finished(int exitCode, QProcess::ExitStatus status) {
  killTimer_.stop();
  ReadProgress();
  emit Terminated(exitCode, status == QProcess::CrashExit);
}
