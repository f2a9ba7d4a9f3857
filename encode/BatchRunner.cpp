#include "encode/BatchRunner.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/CreatedFiles.h"
#include "platform/FileStamps.h"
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

}  // namespace

EncoderSetup FindEncoder(const QString& programDir) {
  return EncoderSetup{Platform::EncoderProgram(programDir), Platform::EncoderWorkingDir(programDir),
                      programDir + QStringLiteral("lib/") + Platform::EncoderExecutableName()};
}

BatchRunner::BatchRunner(ActivityLog& log, QString logPath, OutputMarks marks, std::function<EncoderSetup()> encoder,
                         ListLookup listed, QObject* parent)
    : QObject(parent),
      log_(log),
      blocks_(log),
      logPath_(std::move(logPath)),
      marks_(std::move(marks)),
      encoderSetup_(std::move(encoder)),
      listed_(std::move(listed)) {
  connect(&prober_, &MediaProber::Read, this, &BatchRunner::Probed);
  connect(&readAhead_, &MediaProber::Read, this, &BatchRunner::ReadAheadDone);
  connect(&prober_, &MediaProber::DurationRead, this, &BatchRunner::OutputMeasured);
  connect(&analyser_, &MediaProber::Read, this, &BatchRunner::Analysed);
}

BatchRunner::~BatchRunner() {
  for (const auto& slot : slots_) KillRun(*slot);
}

bool BatchRunner::SaveLog() {
  QString error;
  if (log_.SaveToFile(logPath_, &error)) return true;
  logSaveFailed_ = true;
  emit Error(error);
  return false;
}

void BatchRunner::AddLines(const Slot& slot, const QStringList& lines) {
  for (const QString& line : lines) Add(slot, line);
}

void BatchRunner::SetConversionsAtOnce(int count) {
  slotLimit_ = std::max(1, count);
  if (state_ == State::Running)
    QMetaObject::invokeMethod(this, &BatchRunner::Fill, Qt::QueuedConnection);
}

bool BatchRunner::Begin(Job job, const PlanContext& context) {
  if (state_ != State::Idle) return false;
  state_ = State::Running;
  job_ = job;
  stopped_ = false;
  logSaveFailed_ = false;
  context_ = context;
  return true;
}

BatchRunner::Slot& BatchRunner::OpenSlot(int position, const VideoItem& item, RunKind kind) {
  auto slot = std::make_unique<Slot>();
  slot->Position = position;
  slot->Item = item;
  slot->Kind = kind;
  slot->Block = blocks_.Open();
  slots_.push_back(std::move(slot));
  return *slots_.back();
}

void BatchRunner::CloseSlot(Slot& slot) {
  // The lines of files that ended while this one ran reach the file now.
  if (blocks_.Close(slot.Block)) SaveLog();
  KillRun(slot);
  const auto at = std::find_if(slots_.begin(), slots_.end(), [&slot](const auto& open) { return open.get() == &slot; });
  if (at != slots_.end()) slots_.erase(at);
}

BatchRunner::Slot* BatchRunner::SlotOf(const QString& file) {
  for (const auto& slot : slots_)
    if (slot->Item.FileName == file) return slot.get();
  return nullptr;
}

bool BatchRunner::Alive(const Slot* slot) const {
  return std::any_of(slots_.begin(), slots_.end(), [slot](const auto& open) { return open.get() == slot; });
}

bool BatchRunner::EncoderRunning() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const auto& slot) { return slot->Encoder && slot->Encoder->IsRunning(); });
}

QStringList BatchRunner::ConvertingFiles() const {
  QStringList files;
  for (const auto& slot : slots_)
    if (slot->InRun()) files << slot->Item.FileName;
  return files;
}

void BatchRunner::StartBatch(const QStringList& files, const PlanContext& context) {
  if (!Begin(Job::Batch, context)) return;
  batch_ = files;
  next_ = 0;
  ++batchNumber_;
  lengths_.clear();
  DropReadAhead();
  ReadAhead(files);
  Fill();
}

void BatchRunner::AddToBatch(const QStringList& files) {
  if (job_ != Job::Batch) return;
  batch_ << files;
  ReadAhead(files);
  // From the event loop: a hand-over may come while a file is being started.
  QMetaObject::invokeMethod(this, &BatchRunner::Fill, Qt::QueuedConnection);
}

void BatchRunner::StartSample(const VideoItem& item, const PlanContext& context, const std::optional<MediaFacts>& facts) {
  if (!Begin(Job::Sample, context)) return;
  Slot& slot = OpenSlot(-1, item, RunKind::Sample);
  if (facts)
    Launch(slot, *facts, false);
  else
    Probe(slot);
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
  if (state_ == State::Aborted) return;
  const JobPlan plan = PlanJob(asked.Item.FileName, facts, asked.Item.Settings, RunKind::Analyse, asked.Context);
  bool saved = false;
  QString refusal;
  if (LogSource(0, plan, true, &refusal) && SaveLog()) {
    ::AddLines(log_, plan.OutputLog);
    saved = SaveLog();
  }
  emit AnalysisReady(plan, facts, saved, ticket == analysisTicket_);
}

void BatchRunner::Fill() {
  while (state_ == State::Running && job_ == Job::Batch && !paused_ && static_cast<int>(slots_.size()) < slotLimit_)
    if (!StartNext()) break;
  if (state_ == State::Idle || state_ == State::Aborted || !slots_.empty()) return;
  if (state_ == State::Running && job_ == Job::Batch && next_ < batch_.size()) return;  // paused
  EndJob();
}

bool BatchRunner::StartNext() {
  while (next_ < batch_.size()) {
    const int position = next_++;
    // Read now: edits made since the batch started reach this file. A copy:
    // a file handed over while FileStarting is sent grows the list.
    const std::optional<ListedFile> listed = listed_(batch_.at(position));
    if (!listed) continue;  // removed from the list while the batch ran
    const VideoItem item = listed->Item;
    Slot& slot = OpenSlot(position, item, item.Settings.AlwaysMakeASample ? RunKind::Sample : RunKind::Full);
    Add(slot, QStringLiteral(" Data: ") + ItemSettingsSummary(item.Settings));
    emit FileStarting(listed->Index, item);
    if (state_ == State::Aborted) return false;
    Add(slot, QStringLiteral(" File(") + QString::number(listed->Index) + QStringLiteral(") name: ") + item.FileName);
    if (slot.Kind == RunKind::Sample) Add(slot, QStringLiteral(" Sample too: yes."));
    Probe(slot);
    return true;
  }
  return false;
}

void BatchRunner::Probe(Slot& slot) {
  slot.Now = Phase::Probing;
  const int ticket = slot.Ticket = ++ticket_;
  const QString& file = slot.Item.FileName;
  if (job_ == Job::Batch) {
    const auto read = factsRead_.constFind(file);
    if (read != factsRead_.constEnd() && read->Stamp == StampOf(file)) {
      // From the event loop, as a probe's answer comes.
      QMetaObject::invokeMethod(
          this, [this, ticket, path = file, facts = read->Facts] { Probed(ticket, path, facts); },
          Qt::QueuedConnection);
      return;
    }
    if (read == factsRead_.constEnd() && readAheadPending_.contains(file)) return;
  }
  prober_.Request(ticket, file);
}

void BatchRunner::DropReadAhead() {
  readAhead_.Cancel();
  readAheadPending_.clear();
  factsRead_.clear();
}

void BatchRunner::EndJob() {
  DropReadAhead();
  if (blocks_.CloseAll()) SaveLog();
  const bool batch = job_ == Job::Batch, stopped = stopped_, wasPaused = paused_;
  state_ = State::Idle;
  job_ = Job::None;
  paused_ = false;
  if (wasPaused) emit PausedChanged(false);
  if (stopped)
    emit BatchStopped();
  else if (batch)
    emit BatchEnded();
}

void BatchRunner::EndFile(Slot& slot, FileOutcome outcome, const QString& reason) {
  if (job_ != Job::Batch) return;
  factsRead_.remove(slot.Item.FileName);
  emit FileEnded(slot.Item.FileName, outcome, reason);
}

void BatchRunner::Probed(int ticket, const QString&, const MediaFacts& facts) {
  const auto at = std::find_if(slots_.begin(), slots_.end(), [ticket](const auto& slot) {
    return slot->Ticket == ticket && slot->Now == Phase::Probing;
  });
  if (at == slots_.end()) return;
  Slot& slot = **at;
  if (state_ == State::Ending) {
    // The batch ends: a file not launched yet does not start.
    if (stopped_) Add(slot, QStringLiteral(" Stopped by the user."));
    SaveLog();
    EndFile(slot, stopped_ ? FileOutcome::Skipped : FileOutcome::Failed,
            stopped_ ? QString() : FailureText(Failure::LogNotWritten));
    if (state_ == State::Aborted) return;
    CloseSlot(slot);
    Fill();
    return;
  }
  if (paused_) {
    slot.Facts = facts;
    slot.Now = Phase::Held;
    return;
  }
  Launch(slot, facts, true);
}

void BatchRunner::Launch(Slot& slot, const MediaFacts& facts, bool logSource) {
  slot.Now = Phase::Planning;
  if (Run(slot, facts, logSource) || !Alive(&slot) || state_ == State::Aborted) return;
  EndFile(slot, FileOutcome::Failed, logSaveFailed_ ? FailureText(Failure::LogNotWritten) : slot.Refusal);
  if (state_ == State::Aborted) return;
  CloseSlot(slot);
  if (logSaveFailed_ && state_ == State::Running) state_ = State::Ending;
  Fill();
}

bool BatchRunner::Run(Slot& slot, const MediaFacts& facts, bool logSource) {
  // The run's output name is taken as it is chosen: another run, of this
  // program or another process, choosing at the same time gets another one.
  // It is marked as being written at once, so that a folder listed meanwhile
  // leaves it out. A name a folder refuses to create counts as free, so the
  // encoder fails on it with the system's reason as it always did; only a
  // name too long for the file system is refused here, with that reason.
  // A sample too short to make takes no name: none would be written, and a
  // person may read why for a while.
  const VideoItem& item = slot.Item;
  std::optional<CreatedFile> taken;
  bool nameTooLong = false;
  PlanContext taking = context_;
  if (slot.Kind == RunKind::Sample) {
    const JobPlan refused = PlanJob(item.FileName, facts, item.Settings, slot.Kind, context_);
    if (refused.SampleTooShort) return LogAndLaunch(slot, refused, logSource, false);
  }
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
  JobPlan plan = PlanJob(item.FileName, facts, item.Settings, slot.Kind, taking);
  if (taken) plan.OutputCreated = *taken;
  if (LogAndLaunch(slot, plan, logSource, nameTooLong)) return true;
  RemoveCreatedFile(plan.OutputPath, plan.OutputCreated);  // taken above, and still empty
  return false;
}

bool BatchRunner::LogAndLaunch(Slot& slot, const JobPlan& plan, bool logSource, bool nameTooLong) {
  if (logSource) {
    if (!LogSource(slot.Block, plan, job_ != Job::Batch, &slot.Refusal)) return false;
    emit SourceRead(plan);
    if (state_ == State::Aborted || !SaveLog()) return false;
  }
  AddLines(slot, plan.OutputLog);
  if (plan.Source.Refused()) {
    SaveLog();
    return false;
  }
  if (nameTooLong) {
    slot.Refusal = FailureText(Failure::OutputNameTooLong);
    if (job_ != Job::Batch) emit Message(EnglishText("message.refused").arg(slot.Refusal));
    Add(slot, TimeOfDay() + QStringLiteral(": ERROR - ") + slot.Refusal + QStringLiteral(": ") + plan.OutputPath);
    SaveLog();
    return false;
  }
  AddLines(slot, plan.EncodeLog);
  emit Planned(plan);
  if (state_ == State::Aborted) return false;
  return StartEncoder(slot, plan);
}

bool BatchRunner::LogSource(int block, const JobPlan& plan, bool tell, QString* refusal) {
  for (const QString& line : plan.Source.Log) blocks_.Add(block, line);
  if (!plan.Source.Refused()) return true;
  *refusal = FailureText(*plan.Source.Problem);
  if (tell) emit Message(EnglishText("message.refused").arg(*refusal));
  blocks_.Add(block, TimeOfDay() + QStringLiteral(": ERROR - ") + *refusal + QLatin1Char('.'));
  return SaveLog();
}

bool BatchRunner::StartEncoder(Slot& slot, const JobPlan& plan) {
  Add(slot, kRule);
  Add(slot, TimeOfDay() + QStringLiteral(": START Converting..."));
  Add(slot, kRule);
  if (plan.Kind == RunKind::Sample) {
    Add(slot, TimeOfDay() + QStringLiteral(": Make a Sample Process."));
    if (plan.SampleTooShort) {
      slot.Refusal = FailureText(Failure::SampleTooShort);
      if (job_ != Job::Batch)
        emit Message(EnglishText("message.sample-too-short").arg(ShortestSampledSeconds()));
      Add(slot, QStringLiteral(" ERROR: the source is too short to make a sample."));
    }
  }
  const EncoderSetup setup = encoderSetup_();
  if (!plan.SampleTooShort) {
    // The specified line, then the same run as a shell takes it, to paste.
    Add(slot, plan.CommandLine);
    Add(slot, ShellCommand(setup.Program, plan.Arguments));
  }
  if (!SaveLog()) return false;
  if (plan.SampleTooShort) {
    emit LaunchRefused();
    log_.Clear();
    return false;
  }
  auto* encoder = new EncoderProcess(this);
  QString error;
  if (!encoder->Start(setup.Program, plan.Arguments, setup.WorkingDir, &error)) {
    delete encoder;
    // Nothing else can convert either: the batch stops, the list stays.
    const QString text = EnglishText("message.encoder-not-started").arg(setup.Program, error, setup.Searched);
    Add(slot, QStringLiteral(" ERROR: ") + text);
    SaveLog();
    slot.Refusal = FailureText(Failure::EncoderNotStarted);
    StopAll();
    emit Message(text);
    emit LaunchRefused();
    return false;
  }
  Slot* const running = &slot;
  connect(encoder, &EncoderProcess::Terminated, this,
          [this, running](int exitCode, bool crashed) { Terminated(running, exitCode, crashed); });
  connect(encoder, &EncoderProcess::Progress, this,
          [this, running](const EncoderProgress& progress) { ShowProgress(running, progress); });
  slot.Encoder = encoder;
  slot.Run = plan;
  slot.Fraction = 0;
  slot.PausedNs = 0;
  slot.Now = Phase::Encoding;
  slot.Clock.start();
  emit EncoderStarted(PositionOf(slot));
  return true;
}

void BatchRunner::Terminated(Slot* slot, int exitCode, bool crashed) {
  if (!Alive(slot) || !slot->InRun()) return;
  const Phase ended = slot->Now;
  slot->Now = Phase::Planning;
  emit EncoderEnded(slot->Item.FileName);
  if (state_ == State::Aborted || !Alive(slot)) return;
  // A failed run is reported, not passed off as a finished one: in the log
  // (with a leading blank) and in the status window.
  RunFindings findings;
  findings.EncoderFailed = crashed || exitCode != 0;
  if (findings.EncoderFailed) findings.Texts << EncoderExitText(exitCode, crashed);
  if (ended != Phase::Encoding) {
    EndStopped(*slot, ended == Phase::Skipping);
    return;
  }
  if (slot->Run.Kind == RunKind::Sample) {
    EndRun(*slot, findings);
    return;
  }
  // A full conversion's output is measured in the background; the run ends
  // when it has been.
  slot->Findings = findings;
  slot->Now = Phase::Measuring;
  slot->Ticket = ++ticket_;
  prober_.RequestDuration(slot->Ticket, slot->Run.OutputPath);
}

void BatchRunner::OutputMeasured(int ticket, const QString&, double seconds) {
  const auto at = std::find_if(slots_.begin(), slots_.end(), [ticket](const auto& slot) {
    return slot->Ticket == ticket && slot->Now == Phase::Measuring;
  });
  if (at == slots_.end()) return;
  Slot& slot = **at;
  RunFindings findings = slot.Findings;
  if (!OutputLooksComplete(seconds, slot.Run.ExpectedSeconds)) findings.Texts << IncompleteOutputText();
  slot.Now = Phase::Planning;
  EndRun(slot, findings);
}

void BatchRunner::EndRun(Slot& slot, const RunFindings& findings) {
  const JobPlan plan = slot.Run;
  const QStringList lastLines = slot.Encoder ? slot.Encoder->LastErrorLines() : QStringList();
  // What the encoder said last explains a failure.
  const bool failed = !findings.Texts.isEmpty();
  QStringList errors;
  for (const QString& text : findings.Texts) errors << QStringLiteral("ERROR: ") + text + QLatin1Char('.');
  for (const QString& error : errors) Add(slot, QLatin1Char(' ') + error);
  if (failed)
    for (const QString& line : lastLines) Add(slot, QLatin1Char(' ') + line);
  // A person reads the program's sentence, and the encoder's own words only
  // when the encoder failed, and only those that say what went wrong.
  if (failed && findings.EncoderFailed) errors << EncoderErrorLines(lastLines);
  if (failed) {
    emit RunFailed(errors.join(QLatin1Char('\n')), plan.File);
    if (state_ == State::Aborted || !Alive(&slot)) return;
  }
  const QString reason =
      failed ? RunFailureText(findings.Texts, findings.EncoderFailed ? lastLines : QStringList()) : QString();
  // The output of a failed run is not a conversion; the run created it.
  if (failed) RemoveCreatedFile(plan.OutputPath, plan.OutputCreated);
  // A folder added again leaves out what a good run wrote.
  QString markError;
  if (!failed && !marks_.Mark(plan.OutputPath, plan.File, &markError))
    Add(slot, QStringLiteral(" The output is not marked as this program's, so adding its folder again lists it: ") +
                  markError);

  const auto logFinished = [this, &slot] {
    Add(slot, TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
    Add(slot, kRule);
    Add(slot, kRule);
    return SaveLog();
  };
  if (plan.Kind == RunKind::Sample) {
    if (!logFinished()) {
      EndFile(slot, FileOutcome::Failed, FailureText(Failure::LogNotWritten));
      if (state_ == State::Aborted) return;
      CloseSlot(slot);
      if (state_ == State::Running) state_ = State::Ending;
      Fill();
      return;
    }
    if (slot.Item.Settings.AlwaysMakeASample) {
      // The full conversion of the same file, with the same settings and cut
      // range, follows its sample.
      KillRun(slot);
      slot.Kind = RunKind::Full;
      Probe(slot);
      return;
    }
  }
  const bool saved = logFinished();
  EndFile(slot, failed ? FileOutcome::Failed : FileOutcome::Converted, reason);
  if (state_ == State::Aborted) return;
  emit RunEnded(plan.File, plan.SourceBase, saved);
  if (state_ == State::Aborted) return;
  if (Alive(&slot)) CloseSlot(slot);
  if (!saved && state_ == State::Running) state_ = State::Ending;
  Fill();
}

// The later of a Stop and a Skip asked during one run decides its end.
void BatchRunner::StopBatch() {
  // A paused batch may have no run under way: it stops all the same.
  if (!paused_ && std::none_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->InRun(); })) return;
  StopAll();
}

void BatchRunner::SkipFile(const QString& file) {
  Slot* const slot = SlotOf(file);
  if (!slot || !slot->InRun()) return;
  slot->Now = Phase::Skipping;
  slot->Encoder->Stop();
}

void BatchRunner::StopAll() {
  if (state_ != State::Running && state_ != State::Ending) return;
  stopped_ = true;
  state_ = State::Ending;
  for (const auto& slot : slots_) {
    if (slot->Now == Phase::Encoding || slot->Now == Phase::Skipping) {
      slot->Now = Phase::Stopping;
      slot->Encoder->Stop();
    } else if (slot->Now == Phase::Held) {
      // Ends as a probe's answer does, from the event loop.
      slot->Now = Phase::Probing;
      const int ticket = slot->Ticket = ++ticket_;
      QMetaObject::invokeMethod(
          this, [this, ticket, path = slot->Item.FileName, facts = slot->Facts] { Probed(ticket, path, facts); },
          Qt::QueuedConnection);
    }
  }
  // With nothing under way the job ends from here.
  QMetaObject::invokeMethod(this, &BatchRunner::Fill, Qt::QueuedConnection);
}

void BatchRunner::Pause() {
  if (!IsBusy() || paused_) return;
  paused_ = true;
  pausedClock_.start();
  for (const auto& slot : slots_)
    if (slot->Now == Phase::Encoding) slot->Encoder->Pause();
  emit PausedChanged(true);
}

void BatchRunner::Resume() {
  if (!paused_) return;
  paused_ = false;
  const qint64 pausedNs = pausedClock_.nsecsElapsed();
  std::vector<Slot*> held;
  for (const auto& slot : slots_) {
    if (slot->Encoder && slot->Encoder->IsPaused()) {
      slot->Encoder->Resume();
      slot->PausedNs += pausedNs;
    }
    if (slot->Now == Phase::Held) held.push_back(slot.get());
  }
  emit PausedChanged(false);
  for (Slot* slot : held)
    if (state_ == State::Running && Alive(slot) && slot->Now == Phase::Held) Launch(*slot, slot->Facts, true);
  Fill();
}

// A run the user ended: not a failure, and its unfinished output goes (the
// run created it).
void BatchRunner::EndStopped(Slot& slot, bool skip) {
  RemoveCreatedFile(slot.Run.OutputPath, slot.Run.OutputCreated);
  Add(slot, QStringLiteral(" Stopped by the user."));
  Add(slot, TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
  Add(slot, kRule);
  Add(slot, kRule);
  const bool saved = SaveLog();
  EndFile(slot, FileOutcome::Skipped);
  if (state_ == State::Aborted) return;
  if (Alive(&slot)) CloseSlot(slot);
  if (!skip || job_ != Job::Batch || !saved) StopAll();
  Fill();
}

void BatchRunner::KillRun(Slot& slot) {
  if (!slot.Encoder) return;
  EncoderProcess* const encoder = std::exchange(slot.Encoder, nullptr);
  encoder->disconnect(this);
  encoder->Kill();
  // Not deleted here: its own signal may be what brought us here.
  encoder->deleteLater();
}

void BatchRunner::Close() {
  if (state_ == State::Running || state_ == State::Ending) {
    stopped_ = true;
    state_ = State::Ending;
    std::vector<Slot*> open;
    for (const auto& slot : slots_) open.push_back(slot.get());
    for (Slot* slot : open) {
      if (!Alive(slot)) continue;
      const bool running = slot->InRun();
      KillRun(*slot);
      // An output not found complete yet is no conversion either.
      if (running || slot->Now == Phase::Measuring) RemoveCreatedFile(slot->Run.OutputPath, slot->Run.OutputCreated);
      if (running) {
        emit EncoderEnded(slot->Item.FileName);
        if (state_ == State::Aborted) return;
      }
      Add(*slot, QStringLiteral(" Stopped by the user."));
      if (running) {
        Add(*slot, TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
        Add(*slot, kRule);
        Add(*slot, kRule);
      }
      SaveLog();
      EndFile(*slot, FileOutcome::Skipped);
      if (state_ == State::Aborted) return;
      if (Alive(slot)) CloseSlot(*slot);
    }
    EndJob();
  }
  Abort();
}

void BatchRunner::Abort() {
  state_ = State::Aborted;
  job_ = Job::None;
  std::vector<std::unique_ptr<Slot>> open = std::move(slots_);
  slots_.clear();
  if (blocks_.CloseAll()) SaveLog();
  // An output not yet found complete is no conversion: it goes rather than
  // stay unmarked, to be taken for a source or a finished file later. Only
  // the files the runs created go.
  for (const auto& slot : open) {
    const bool running = slot->InRun();
    KillRun(*slot);
    if (running || slot->Now == Phase::Measuring) RemoveCreatedFile(slot->Run.OutputPath, slot->Run.OutputCreated);
  }
  for (const auto& slot : open)
    if (slot->InRun()) emit EncoderEnded(slot->Item.FileName);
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
  factsRead_.insert(path, FactsRead{facts, StampOf(path)});
  lengths_.insert(path, std::max(0.0, facts.DurationSeconds));
  // The turn of this file waits for it.
  if (job_ != Job::Batch) return;
  for (const auto& slot : slots_)
    if (slot->Now == Phase::Probing && slot->Item.FileName == path) {
      Probe(*slot);
      return;
    }
}

BatchPosition BatchRunner::PositionOf(const Slot& slot) const {
  if (job_ != Job::Batch) return BatchPosition{0, 0, QString(), slot.Item.FileName};
  return BatchPosition{slot.Position + 1, static_cast<int>(batch_.size()), QFileInfo(slot.Item.FileName).fileName(),
                       slot.Item.FileName};
}

double BatchRunner::RunSeconds(const Slot& slot) const {
  qint64 ns = slot.Clock.nsecsElapsed() - slot.PausedNs;
  if (paused_ && slot.Encoder && slot.Encoder->IsPaused()) ns -= pausedClock_.nsecsElapsed();
  return static_cast<double>(ns) / 1e9;
}

BatchWork BatchRunner::WorkNow() const {
  BatchWork work;
  QHash<int, const Slot*> underWay;
  for (const auto& slot : slots_) {
    const bool converting = slot->InRun() || slot->Now == Phase::Measuring;
    if (converting)
      work.Running.push_back(RunningShare{lengths_.value(slot->Item.FileName), slot->Now == Phase::Measuring ? 1.0 : slot->Fraction,
                                          RunSeconds(*slot)});
    if (slot->Position >= 0) underWay.insert(slot->Position, converting ? slot.get() : nullptr);
  }
  if (job_ != Job::Batch) return work;
  work.Count = static_cast<int>(batch_.size());
  work.LengthsKnown = true;
  for (int i = 0; i < batch_.size(); ++i) {
    const auto slot = underWay.constFind(i);
    if (slot != underWay.constEnd() && *slot) continue;  // converting: counted above
    const auto length = lengths_.constFind(batch_.at(i));
    work.LengthsKnown = work.LengthsKnown && length != lengths_.constEnd();
    const double seconds = length != lengths_.constEnd() ? *length : 0;
    if (i < next_ && slot == underWay.constEnd()) {
      ++work.Ended;
      work.EndedSeconds += seconds;
    } else {
      ++work.Waiting;
      work.WaitingSeconds += seconds;
    }
  }
  return work;
}

void BatchRunner::ShowProgress(Slot* slot, const EncoderProgress& progress) {
  if (!Alive(slot)) return;
  slot->Fraction = progress.OverallPercent() / 100.0;
  const BatchWork work = WorkNow();
  emit Progress(progress, BatchEstimate{PositionOf(*slot), BatchFractionDone(work), BatchSecondsLeft(work)});
}
