#include "encode/BatchRunner.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/CreatedFiles.h"
#include "platform/Platform.h"
#include "encode/CommandLine.h"
#include "encode/FailureReasons.h"
#include "encode/OutputCheck.h"
#include "i18n/NamedTexts.h"
#include "settings/ItemSettings.h"

namespace {
const QString kRule = QStringLiteral("------------------------------");

void AddLines(ActivityLog& log, const QStringList& lines) {
  for (const QString& line : lines) log.Add(line);
}

// A file read ahead is read again at its turn when it has changed since.
QString FileStamp(const QString& path) {
  const QFileInfo info(path);
  return QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

}  // namespace

EncoderSetup FindEncoder(const QString& programDir) {
  return EncoderSetup{Platform::EncoderProgram(programDir), Platform::EncoderWorkingDir(programDir),
                      programDir + QStringLiteral("lib/") + Platform::EncoderExecutableName()};
}

BatchRunner::BatchRunner(ActivityLog& log, QString logPath, OutputMarks marks, std::function<EncoderSetup()> encoder,
                         ListLookup listed, QObject* parent)
    : QObject(parent),
      log_(log),
      logPath_(std::move(logPath)),
      marks_(std::move(marks)),
      encoderSetup_(std::move(encoder)),
      listed_(std::move(listed)) {
  connect(&encoder_, &EncoderProcess::Terminated, this, &BatchRunner::Terminated);
  connect(&encoder_, &EncoderProcess::Progress, this, &BatchRunner::ShowProgress);
  connect(&prober_, &MediaProber::Read, this, &BatchRunner::Probed);
  connect(&readAhead_, &MediaProber::Read, this, &BatchRunner::ReadAheadDone);
  connect(&prober_, &MediaProber::DurationRead, this, &BatchRunner::OutputMeasured);
  connect(&analyser_, &MediaProber::Read, this, &BatchRunner::Analysed);
}

BatchRunner::~BatchRunner() { encoder_.Kill(); }

bool BatchRunner::SaveLog() {
  QString error;
  if (log_.SaveToFile(logPath_, &error)) return true;
  logSaveFailed_ = true;
  emit Error(error);
  return false;
}

bool BatchRunner::Follows(Phase from, Phase next) {
  switch (from) {
    case Phase::Idle:
      return next == Phase::Planning;
    case Phase::Planning:
      return next == Phase::Probing || next == Phase::Encoding || next == Phase::Idle;
    case Phase::Probing:
      return next == Phase::Planning;
    case Phase::Encoding:
    case Phase::Skipping:
    case Phase::Stopping:
      return next == Phase::Skipping || next == Phase::Stopping || next == Phase::Ending;
    case Phase::Measuring:
      return next == Phase::Ending;
    case Phase::Ending:
      return next == Phase::Probing || next == Phase::Measuring || next == Phase::Idle;
    case Phase::Aborted:
      break;
  }
  return false;
}

void BatchRunner::Enter(Phase next) {
  if (phase_ == Phase::Aborted) return;
  Q_ASSERT(next == Phase::Aborted || Follows(phase_, next));
  phase_ = next;
  if (next == Phase::Idle || next == Phase::Aborted) job_ = Job::None;
}

bool BatchRunner::Begin(Job job, const PlanContext& context) {
  if (phase_ != Phase::Idle) return false;
  Enter(Phase::Planning);
  job_ = job;
  logSaveFailed_ = false;
  context_ = context;
  return true;
}

void BatchRunner::StartBatch(const QStringList& files, const PlanContext& context) {
  if (!Begin(Job::Batch, context)) return;
  batch_ = files;
  position_ = -1;
  ++batchNumber_;
  durations_.clear();
  lengths_.clear();
  DropReadAhead();
  ReadAhead(files);
  NextFile();
}

void BatchRunner::AddToBatch(const QStringList& files) {
  if (job_ != Job::Batch) return;
  batch_ << files;
  ReadAhead(files);
}

void BatchRunner::StartSample(const VideoItem& item, const PlanContext& context, const std::optional<MediaFacts>& facts) {
  if (!Begin(Job::Sample, context)) return;
  current_ = item;
  probeKind_ = RunKind::Sample;
  if (!facts) {
    ProbeCurrent();
    return;
  }
  // A launch that could not start the encoder has ended the job already.
  if (!Run(item, *facts, RunKind::Sample, false) && phase_ == Phase::Planning) Enter(Phase::Idle);
}

void BatchRunner::Analyse(const VideoItem& item, const PlanContext& context) {
  analyses_.push_back(PendingAnalysis{++analysisTicket_, item, context});
  analyser_.Request(analysisTicket_, item.FileName);
}

// Every analysis asked for is logged, in order; the window shows the latest.
void BatchRunner::Analysed(int ticket, const QString&, const MediaFacts& facts) {
  if (analyses_.empty() || analyses_.front().Ticket != ticket) return;
  const PendingAnalysis asked = analyses_.front();
  analyses_.pop_front();
  if (phase_ == Phase::Aborted) return;
  const JobPlan plan = PlanJob(asked.Item.FileName, facts, asked.Item.Settings, RunKind::Analyse, asked.Context);
  bool saved = false;
  if (LogSource(plan, true) && SaveLog()) {
    AddLines(log_, plan.OutputLog);
    saved = SaveLog();
  }
  emit AnalysisReady(plan, facts, saved, ticket == analysisTicket_);
}

void BatchRunner::NextFile() {
  while (++position_ < batch_.size()) {
    // Read now: edits made since the batch started reach this file. A copy:
    // a file handed over while FileStarting is sent grows the list.
    const std::optional<ListedFile> listed = listed_(batch_.at(position_));
    if (!listed) continue;  // removed from the list while the batch ran
    const VideoItem item = listed->Item;
    const int index = listed->Index;
    log_.Add(QStringLiteral(" Data: ") + ItemSettingsSummary(item.Settings));
    emit FileStarting(index, item);
    log_.Add(QStringLiteral(" File(") + QString::number(index) + QStringLiteral(") name: ") + item.FileName);
    probeKind_ = RunKind::Full;
    if (item.Settings.AlwaysMakeASample) {
      log_.Add(QStringLiteral(" Sample too: yes."));
      probeKind_ = RunKind::Sample;
    }
    current_ = item;
    refusal_.clear();
    ProbeCurrent();
    return;
  }
  EndBatch();
}

void BatchRunner::ProbeCurrent() {
  if (phase_ != Phase::Probing) Enter(Phase::Probing);
  const int ticket = ++ticket_;
  if (job_ == Job::Batch) {
    const auto read = factsRead_.constFind(current_.FileName);
    if (read != factsRead_.constEnd() && read->Stamp == FileStamp(current_.FileName)) {
      // From the event loop, as a probe's answer comes.
      QMetaObject::invokeMethod(
          this, [this, ticket, path = current_.FileName, facts = read->Facts] { Probed(ticket, path, facts); },
          Qt::QueuedConnection);
      return;
    }
    if (read == factsRead_.constEnd() && readAheadPending_.contains(current_.FileName)) return;
  }
  prober_.Request(ticket, current_.FileName);
}

void BatchRunner::DropReadAhead() {
  readAhead_.Cancel();
  readAheadPending_.clear();
  factsRead_.clear();
}

void BatchRunner::EndBatch() {
  DropReadAhead();
  const bool wasBatch = job_ == Job::Batch;
  Enter(Phase::Idle);
  if (wasBatch) emit BatchEnded();
}

void BatchRunner::EndFile(FileOutcome outcome, const QString& reason) {
  if (job_ != Job::Batch) return;
  factsRead_.remove(current_.FileName);
  emit FileEnded(current_.FileName, outcome, reason);
}

void BatchRunner::Probed(int ticket, const QString&, const MediaFacts& facts) {
  if (ticket != ticket_ || phase_ != Phase::Probing) return;
  Enter(Phase::Planning);
  // Not planning any more: the launch ended the job (the encoder could not
  // start), or a handler of a signal sent during it aborted.
  if (Run(current_, facts, probeKind_, true) || phase_ != Phase::Planning) return;
  EndFile(FileOutcome::Failed, logSaveFailed_ ? FailureText(Failure::LogNotWritten) : refusal_);
  if (job_ != Job::Batch)
    Enter(Phase::Idle);
  else if (logSaveFailed_)
    EndBatch();
  else
    NextFile();
}

bool BatchRunner::Run(const VideoItem& item, const MediaFacts& facts, RunKind kind, bool logSource) {
  // The run's output name is taken as it is chosen: another run, of this
  // program or another process, choosing at the same time gets another one.
  // It is marked as being written at once, so that a folder listed meanwhile
  // leaves it out. A name a folder refuses to create counts as free, so the
  // encoder fails on it with the system's reason as it always did; only a
  // name too long for the file system is refused here, with that reason.
  std::optional<CreatedFile> taken;
  bool nameTooLong = false;
  PlanContext taking = context_;
  taking.Exists = [&, exists = context_.Exists](const QString& path) {
    if (exists(path)) return true;
    int error = 0;
    taken = CreateNewFile(path, &error);
    if (taken) {
      taken->Marked = marks_.MarkWriting(path, item.FileName);
      return false;
    }
    nameTooLong = error == ENAMETOOLONG;
    return !nameTooLong && NameTaken(path);
  };
  JobPlan plan = PlanJob(item.FileName, facts, item.Settings, kind, taking);
  if (taken) plan.OutputCreated = *taken;
  if (LogAndLaunch(plan, logSource, nameTooLong)) return true;
  RemoveCreatedFile(plan.OutputPath, plan.OutputCreated);  // taken above, and still empty
  return false;
}

bool BatchRunner::LogAndLaunch(const JobPlan& plan, bool logSource, bool nameTooLong) {
  if (logSource) {
    if (!LogSource(plan, job_ != Job::Batch)) return false;
    emit SourceRead(plan);
    if (!SaveLog()) return false;
  }
  AddLines(log_, plan.OutputLog);
  if (plan.Source.Refused()) {
    SaveLog();
    return false;
  }
  if (nameTooLong) {
    refusal_ = FailureText(Failure::OutputNameTooLong);
    if (job_ != Job::Batch) emit Message(EnglishText("message.refused").arg(refusal_));
    log_.Add(TimeOfDay() + QStringLiteral(": ERROR - ") + refusal_ + QStringLiteral(": ") + plan.OutputPath);
    SaveLog();
    return false;
  }
  AddLines(log_, plan.EncodeLog);
  emit Planned(plan);
  return Launch(plan);
}

bool BatchRunner::LogSource(const JobPlan& plan, bool tell) {
  AddLines(log_, plan.Source.Log);
  if (!plan.Source.Refused()) return true;
  refusal_ = FailureText(*plan.Source.Problem);
  if (tell) emit Message(EnglishText("message.refused").arg(refusal_));
  log_.Add(TimeOfDay() + QStringLiteral(": ERROR - ") + refusal_ + QLatin1Char('.'));
  return SaveLog();
}

bool BatchRunner::Launch(const JobPlan& plan) {
  log_.Add(kRule);
  log_.Add(TimeOfDay() + QStringLiteral(": START Converting..."));
  log_.Add(kRule);
  if (plan.Kind == RunKind::Sample) {
    log_.Add(TimeOfDay() + QStringLiteral(": Make a Sample Process."));
    if (plan.SampleTooShort) {
      refusal_ = FailureText(Failure::SampleTooShort);
      if (job_ != Job::Batch)
        emit Message(EnglishText("message.sample-too-short").arg(ShortestSampledSeconds()));
      log_.Add(QStringLiteral(" ERROR: the source is too short to make a sample."));
    }
  }
  const EncoderSetup setup = encoderSetup_();
  if (!plan.SampleTooShort) {
    // The specified line, then the same run as a shell takes it, to paste.
    log_.Add(plan.CommandLine);
    log_.Add(ShellCommand(setup.Program, plan.Arguments));
  }
  if (!SaveLog()) return false;
  if (plan.SampleTooShort) {
    emit LaunchRefused();
    log_.Clear();
    return false;
  }
  if (encoder_.IsRunning()) {
    refusal_ = FailureText(Failure::EncoderNotStarted);
    emit Error(EnglishText("message.encoder-busy"));
    return false;
  }
  QString error;
  if (!encoder_.Start(setup.Program, plan.Arguments, setup.WorkingDir, &error)) {
    // Nothing else can convert either: the batch stops, the list stays.
    const QString text = EnglishText("message.encoder-not-started").arg(setup.Program, error, setup.Searched);
    log_.Add(QStringLiteral(" ERROR: ") + text);
    SaveLog();
    emit Message(text);
    emit LaunchRefused();
    EndFile(FileOutcome::Failed, FailureText(Failure::EncoderNotStarted));
    StopNow();
    return false;
  }
  run_ = plan;
  Enter(Phase::Encoding);
  runClock_.start();
  emit EncoderStarted(PositionNow());
  return true;
}

void BatchRunner::Terminated(int exitCode, bool crashed) {
  if (!InRun()) return;
  const Phase ended = phase_;
  const JobPlan plan = run_;
  Enter(Phase::Ending);
  emit EncoderEnded();
  // A failed run is reported, not passed off as a finished one: in the log
  // (with a leading blank) and in the status window.
  RunFindings findings;
  findings.EncoderFailed = crashed || exitCode != 0;
  if (findings.EncoderFailed) findings.Texts << EncoderExitText(exitCode, crashed);
  if (ended != Phase::Encoding) {
    EndStopped(plan, ended == Phase::Skipping);
    return;
  }
  if (plan.Kind == RunKind::Sample) {
    EndRun(plan, findings);
    return;
  }
  // A full conversion's output is measured in the background; the run ends
  // when it has been.
  runFindings_ = findings;
  Enter(Phase::Measuring);
  prober_.RequestDuration(++ticket_, plan.OutputPath);
}

void BatchRunner::OutputMeasured(int ticket, const QString&, double seconds) {
  if (ticket != ticket_ || phase_ != Phase::Measuring) return;
  const JobPlan plan = run_;
  RunFindings findings = runFindings_;
  if (!OutputLooksComplete(seconds, plan.ExpectedSeconds)) findings.Texts << IncompleteOutputText();
  Enter(Phase::Ending);
  EndRun(plan, findings);
}

void BatchRunner::EndRun(const JobPlan& plan, const RunFindings& findings) {
  // What the encoder said last explains a failure.
  const bool failed = !findings.Texts.isEmpty();
  QStringList errors;
  for (const QString& text : findings.Texts) errors << QStringLiteral("ERROR: ") + text + QLatin1Char('.');
  for (const QString& error : errors) log_.Add(QLatin1Char(' ') + error);
  if (failed)
    for (const QString& line : encoder_.LastErrorLines()) log_.Add(QLatin1Char(' ') + line);
  // A person reads the program's sentence, and the encoder's own words only
  // when the encoder failed, and only those that say what went wrong.
  if (failed && findings.EncoderFailed) errors << EncoderErrorLines(encoder_.LastErrorLines());
  if (failed) emit RunFailed(errors.join(QLatin1Char('\n')));
  const QString reason =
      failed ? RunFailureText(findings.Texts, findings.EncoderFailed ? encoder_.LastErrorLines() : QStringList())
             : QString();
  // The output of a failed run is not a conversion; the run created it.
  if (failed) RemoveCreatedFile(plan.OutputPath, plan.OutputCreated);
  // A folder added again leaves out what a good run wrote.
  QString markError;
  if (!failed && !marks_.Mark(plan.OutputPath, plan.File, &markError))
    log_.Add(QStringLiteral(" The output is not marked as this program's, so adding its folder again lists it: ") +
             markError);

  const auto logFinished = [this] {
    log_.Add(TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
    log_.Add(kRule);
    log_.Add(kRule);
    return SaveLog();
  };
  if (plan.Kind == RunKind::Sample) {
    if (!logFinished()) {
      EndFile(FileOutcome::Failed, FailureText(Failure::LogNotWritten));
      EndBatch();
      return;
    }
    if (current_.Settings.AlwaysMakeASample) {
      // The full conversion of the same file, with the same settings and cut
      // range, follows its sample.
      probeKind_ = RunKind::Full;
      ProbeCurrent();
      return;
    }
  }
  const bool saved = logFinished();
  EndFile(failed ? FileOutcome::Failed : FileOutcome::Converted, reason);
  emit RunEnded(plan.File, plan.SourceBase, saved);
  if (phase_ == Phase::Aborted) return;
  if (job_ == Job::Batch && saved)
    NextFile();
  else
    EndBatch();
}

// The later of a Stop and a Skip asked during one run decides its end.
void BatchRunner::StopBatch() {
  if (!InRun()) return;
  Enter(Phase::Stopping);
  encoder_.Stop();
}

void BatchRunner::SkipFile() {
  if (!InRun()) return;
  Enter(Phase::Skipping);
  encoder_.Stop();
}

// A run the user ended: not a failure, and its unfinished output goes (the
// run created it).
void BatchRunner::EndStopped(const JobPlan& plan, bool skip) {
  RemoveCreatedFile(plan.OutputPath, plan.OutputCreated);
  log_.Add(QStringLiteral(" Stopped by the user."));
  log_.Add(TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
  log_.Add(kRule);
  log_.Add(kRule);
  const bool saved = SaveLog();
  EndFile(FileOutcome::Skipped);
  if (skip && job_ == Job::Batch && saved) {
    NextFile();
    return;
  }
  StopNow();
}

void BatchRunner::StopNow() {
  DropReadAhead();
  const bool wasBusy = IsBusy();
  Enter(Phase::Idle);
  if (wasBusy) emit BatchStopped();
}

void BatchRunner::Close() {
  if (InRun()) {
    encoder_.Kill();
    const JobPlan plan = run_;
    Enter(Phase::Ending);
    emit EncoderEnded();
    EndStopped(plan, false);
  } else if (IsBusy()) {
    // Between two runs, or while the last run's output is measured: that one
    // has not passed its check, so it is no conversion.
    if (phase_ == Phase::Measuring) RemoveCreatedFile(run_.OutputPath, run_.OutputCreated);
    log_.Add(QStringLiteral(" Stopped by the user."));
    SaveLog();
    EndFile(FileOutcome::Skipped);
    DropReadAhead();
    const bool batch = job_ == Job::Batch;
    Enter(Phase::Aborted);
    if (batch) emit BatchStopped();
  }
  Abort();
}

void BatchRunner::Abort() {
  const bool running = InRun(), measuring = phase_ == Phase::Measuring;
  Enter(Phase::Aborted);
  // An output not yet found complete is no conversion: it goes rather than
  // stay unmarked, to be taken for a source or a finished file later. Only
  // the file the run created goes.
  if (measuring) RemoveCreatedFile(run_.OutputPath, run_.OutputCreated);
  if (!running) return;
  encoder_.Kill();
  RemoveCreatedFile(run_.OutputPath, run_.OutputCreated);
  emit EncoderEnded();
}

void BatchRunner::ReadAhead(const QStringList& files) {
  for (const QString& file : files) {
    if (readAheadPending_.contains(file) || lengths_.contains(file)) continue;
    readAheadPending_.insert(file);
    readAhead_.Request(batchNumber_, file);
  }
}

void BatchRunner::ReadAheadDone(int batch, const QString& path, const MediaFacts& facts) {
  if (batch != batchNumber_ || !readAheadPending_.remove(path)) return;  // of a batch that has ended since
  factsRead_.insert(path, FactsRead{facts, FileStamp(path)});
  lengths_.insert(path, std::max(0.0, facts.DurationSeconds));
  if (readAheadPending_.isEmpty()) {
    durations_.clear();
    for (const QString& file : batch_) durations_ << lengths_.value(file);
  }
  // The turn of this file waits for it.
  if (phase_ == Phase::Probing && job_ == Job::Batch && path == current_.FileName) ProbeCurrent();
}

BatchPosition BatchRunner::PositionNow() const {
  if (job_ != Job::Batch) return BatchPosition();
  BatchPosition at{position_ + 1, static_cast<int>(batch_.size()), QFileInfo(current_.FileName).fileName()};
  if (durations_.size() == batch_.size()) {
    at.FileSeconds = durations_.at(position_);
    for (int i = 0; i < durations_.size(); ++i) {
      if (i < position_) at.EarlierSeconds += durations_.at(i);
      if (i > position_) at.LaterSeconds += durations_.at(i);
    }
  }
  return at;
}

void BatchRunner::ShowProgress(const EncoderProgress& progress) {
  const double fraction = progress.OverallPercent() / 100.0;
  BatchEstimate estimate{PositionNow()};
  estimate.Done = BatchFractionDone(estimate.At, fraction);
  estimate.SecondsLeft = BatchSecondsLeft(estimate.At, fraction, runClock_.nsecsElapsed() / 1e9);
  emit Progress(progress, estimate);
}
