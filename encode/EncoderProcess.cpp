#include "encode/EncoderProcess.h"

#include "platform/Platform.h"

namespace {
constexpr int kStopGraceMs = 5000;
constexpr int kErrorLinesKept = 20;
}

EncoderProcess::EncoderProcess(QObject* parent) : QObject(parent) {
  // Progress comes on standard output; of the encoder's diagnostics the last
  // lines are kept to explain a failure. It reads nothing, signals to our
  // process group pass it by (we end it ourselves), and it ends with us even
  // if we are killed outright.
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setChildProcessModifier(Platform::DetachChild);
  killTimer_.setSingleShot(true);
  killTimer_.setInterval(kStopGraceMs);
  connect(&killTimer_, &QTimer::timeout, &process_, &QProcess::kill);
  Connect();
}

void EncoderProcess::Connect() {
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EncoderProcess::ReadProgress);
  connect(&process_, &QProcess::readyReadStandardError, this, &EncoderProcess::ReadErrors);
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
  pendingErrors_.clear();
  errorLines_.clear();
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
  // A paused encoder takes the request once it runs again.
  Resume();
  killTimer_.start();
}

void EncoderProcess::Pause() {
  if (!IsRunning() || paused_) return;
  paused_ = Platform::PauseChildGroup(process_.processId());
}

void EncoderProcess::Resume() {
  if (!paused_) return;
  paused_ = false;
  Platform::ResumeChildGroup(process_.processId());
}

void EncoderProcess::Kill() {
  // Whoever asks for this is going away: no report to a half-destroyed handler.
  process_.disconnect(this);
  killTimer_.stop();
  if (process_.state() != QProcess::NotRunning) {
    const qint64 pid = process_.processId();
    process_.kill();
    // What else of its group was paused goes on, to take its end.
    if (paused_) Platform::ResumeChildGroup(pid);
    process_.waitForFinished();
  }
  paused_ = false;
  Connect();
}

void EncoderProcess::ReadProgress() {
  pending_ += process_.readAllStandardOutput();
  std::optional<EncoderProgress> latest;
  for (const QString& line : TakeOutputLines(&pending_))
    if (const auto progress = ParseProgressLine(line)) latest = progress;
  if (latest) emit Progress(*latest);
}

void EncoderProcess::ReadErrors() {
  pendingErrors_ += process_.readAllStandardError();
  for (const QString& line : TakeOutputLines(&pendingErrors_)) {
    if (line.trimmed().isEmpty()) continue;
    errorLines_ << line;
    if (errorLines_.size() > kErrorLinesKept) errorLines_.removeFirst();
  }
}

void EncoderProcess::Finished(int exitCode, QProcess::ExitStatus status) {
  killTimer_.stop();
  paused_ = false;
  ReadProgress();
  ReadErrors();
  if (!pendingErrors_.trimmed().isEmpty()) {
    errorLines_ << QString::fromUtf8(pendingErrors_).trimmed();
    if (errorLines_.size() > kErrorLinesKept) errorLines_.removeFirst();
  }
  emit Terminated(exitCode, status == QProcess::CrashExit);
}
