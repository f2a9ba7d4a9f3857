#pragma once
// Converts the files of a batch, up to a number of them at once: probes each
// in the background, plans its job, logs every step, runs an encoder for it,
// checks the output when that encoder ends and starts the next file. It owns
// the encoders and the names of the batch's files; each file's settings are
// read from the list when its turn comes, so an edit made while a batch runs
// reaches every file still waiting, and a file converting keeps what it
// started with. Each file's log lines are kept together, in the order the
// files started. Analyses (a line clicked) and single samples go through it
// too, so the log lines have one source; a sample runs alone.

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>
#include <functional>
#include <optional>

#include "log/ActivityLog.h"
#include "log/LogBlocks.h"
#include "encode/BatchProgress.h"
#include "encode/EncoderProcess.h"
#include "encode/JobPlan.h"
#include "probe/MediaProber.h"
#include "model/VideoItem.h"
#include "platform/FileStamps.h"
#include "platform/OutputMarks.h"

// How a batch file ended: converted, failed (refused, not started, or its
// run failed), or skipped (the user's Skip or Stop).
enum class FileOutcome { Converted, Failed, Skipped };

// A batch file as the list holds it now: its line and its settings.
struct ListedFile {
  int Index = -1;
  VideoItem Item;
};
// The file's line in the list; none when it was removed (the batch skips it).
using ListLookup = std::function<std::optional<ListedFile>(const QString& file)>;

struct EncoderSetup {
  QString Program;
  QString WorkingDir;
  QString Searched;  // where the encoder was looked for besides the PATH, for a message
};

// The encoder of the program in programDir (ending with "/"), as it is now.
EncoderSetup FindEncoder(const QString& programDir);

class BatchRunner : public QObject {
  Q_OBJECT
 public:
  // The log is the program's; it is saved to logPath at the same points as
  // always. Each output that passed its end-of-run check is marked in marks.
  // encoder names the encoder at each launch; listed finds a batch file in
  // the list at its turn.
  BatchRunner(ActivityLog& log, QString logPath, OutputMarks marks, std::function<EncoderSetup()> encoder,
              ListLookup listed, QObject* parent = nullptr);
  ~BatchRunner() override;

  // How many files of a batch convert at once (at least 1); a change during
  // a batch is followed as files end.
  void SetConversionsAtOnce(int count);
  int ConversionsAtOnce() const { return slotLimit_; }

  // Converts these listed files, each with the settings its line holds at
  // its turn; nothing when already busy.
  void StartBatch(const QStringList& files, const PlanContext& context);
  // Files that join the batch under way, after its last file.
  void AddToBatch(const QStringList& files);
  // A sample of one file, alone. With facts the file was probed already and
  // its probe lines are in the log; without, it is probed first.
  void StartSample(const VideoItem& item, const PlanContext& context, const std::optional<MediaFacts>& facts);
  // Probes a file in the background, then logs what was found and the
  // output it would get, and sends AnalysisReady. Works beside a batch.
  void Analyse(const VideoItem& item, const PlanContext& context);
  // An analysis asked for has not been sent yet.
  bool AnalysisPending() const { return !analyses_.empty(); }

  // The user's Stop: ends every file under way and the batch.
  void StopBatch();
  // The user's Skip of one converting file; the batch goes on.
  void SkipFile(const QString& file);
  // The user's Pause: every running encoder is stopped where it is, and no
  // file starts until Resume; the time paused does not count as converting.
  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }
  // The program is going away: the encoders are ended, their unfinished
  // outputs (and those not yet found complete) removed, and nothing more
  // starts. The batch's end is not sent, so its queue file stays for the
  // next start.
  void Abort();
  // The person closes the program: as Stop, logged and the batch's end sent,
  // but at once; then nothing more starts.
  void Close();

  bool IsBusy() const { return state_ == State::Running || state_ == State::Ending; }
  // The files of the batch under way, those handed over included; 0 outside a batch.
  int BatchFileCount() const { return job_ == Job::Batch ? static_cast<int>(batch_.size()) : 0; }
  // Some encoder runs, paused or not.
  bool EncoderRunning() const;
  // The files whose encoder runs now, in the order they started.
  QStringList ConvertingFiles() const;

  // Writes log.txt; false (and Error sent) when it cannot.
  bool SaveLog();

 signals:
  // An analysis has been logged. logSaved tells whether every save of the
  // log succeeded (the analysis stops at a failed one); latest whether no
  // later analysis was asked for since.
  void AnalysisReady(const JobPlan& plan, const MediaFacts& facts, bool logSaved, bool latest);
  // A batch file is about to be probed; its settings are shown.
  void FileStarting(int index, const VideoItem& item);
  // The probe's facts of a file being planned.
  void SourceRead(const JobPlan& plan);
  // A job is planned; the panel shows what the run decided.
  void Planned(const JobPlan& plan);
  // The run was refused before its start (a sample of a short source).
  void LaunchRefused();
  void EncoderStarted(const BatchPosition& position);
  // An encoder's report and what it means for the batch (a sample: for
  // itself); estimate.At names the file.
  void Progress(const EncoderProgress& progress, const BatchEstimate& estimate);
  // The errors of a run that ended, for the status window.
  void RunFailed(const QString& text, const QString& file);
  void EncoderEnded(const QString& file);
  // A batch file has ended, before the run's end or the batch's end is sent;
  // reason says why a failed file failed (see FailureReasons.h).
  void FileEnded(const QString& file, FileOutcome outcome, const QString& reason);
  // One run has ended and been logged; folder is the source's.
  void RunEnded(const QString& file, const QString& folder, bool logSaved);
  // The batch is over: every file ended (converted, failed or skipped).
  void BatchEnded();
  // The batch ended before its end: stopped by the user, or the encoder
  // could not be started. The files not converted stay listed.
  void BatchStopped();
  // The job was paused (true) or resumed.
  void PausedChanged(bool paused);
  // A message for a person about a sample or an analysis. A batch file that
  // cannot be converted is not said: it fails with its reason (FileEnded) and
  // the batch goes on; only a batch that cannot go on (the encoder cannot be
  // started) is said.
  void Message(const QString& text);
  void Error(const QString& text);

 private:
  // What the runner is doing. Idle and Aborted hold no job. Running starts
  // files while there are free places; Ending lets the files under way end
  // and starts no more (the batch stops, or log.txt cannot be written).
  enum class State { Idle, Running, Ending, Aborted };
  enum class Job { None, Sample, Batch };
  // Where one file under way stands. Planning is passed within one call;
  // the other phases wait for the prober, the person or the encoder.
  enum class Phase {
    Probing,    // read in the background
    Planning,   // picked, or probed and being planned, logged and launched
    Held,       // probed while the job is paused: launched at Resume
    Encoding,   // its encoder runs
    Skipping,   // the user's Skip is ending its encoder; the batch goes on
    Stopping,   // the user's Stop is ending its encoder, and the batch with it
    Measuring,  // its full run's output is measured in the background
  };
  // What the runner sees through to the end of a run.
  struct RunFindings {
    QStringList Texts;
    bool EncoderFailed = false;
  };
  // One file under way, with its encoder and its block of the log.
  struct Slot {
    Phase Now = Phase::Probing;
    int Position = -1;  // in the batch; -1 for a lone sample
    VideoItem Item;
    RunKind Kind = RunKind::Full;
    int Ticket = 0;  // of the probe or measure it waits for
    int Block = 0;
    EncoderProcess* Encoder = nullptr;  // a child of the runner's while it runs
    double Fraction = 0;    // of its run, as last reported
    JobPlan Run;            // launched last, kept for its end-of-run check
    RunFindings Findings;   // of a run whose output is being measured
    QString Refusal;        // why it was not launched
    MediaFacts Facts;       // of a Held file
    QElapsedTimer Clock;    // since its run started
    qint64 PausedNs = 0;    // of that time, paused
    bool InRun() const { return Now == Phase::Encoding || Now == Phase::Skipping || Now == Phase::Stopping; }
  };

  // Takes a job when idle; false when busy or aborted.
  bool Begin(Job job, const PlanContext& context);
  Slot& OpenSlot(int position, const VideoItem& item, RunKind kind);
  // The slot's file is over: its log block is complete and its place free.
  void CloseSlot(Slot& slot);
  Slot* SlotOf(const QString& file);
  // The slot is still open: a handler of a signal sent may have ended it.
  bool Alive(const Slot* slot) const;
  // Starts waiting files in the free places; ends the job when nothing is
  // under way and nothing more may start.
  void Fill();
  // Starts the next listed file of the batch in a new slot; false when none is left.
  bool StartNext();
  // Reads the slot's file for a run of its kind.
  void Probe(Slot& slot);
  void EndJob();
  // Sends the outcome of the slot's batch file; nothing outside a batch.
  void EndFile(Slot& slot, FileOutcome outcome, const QString& reason = QString());
  void Probed(int ticket, const QString& path, const MediaFacts& facts);
  void Analysed(int ticket, const QString& path, const MediaFacts& facts);
  // Plans and launches the probed file; one that cannot be launched fails,
  // and the job goes on, or ends when it cannot (log.txt not written).
  void Launch(Slot& slot, const MediaFacts& facts, bool logSource);
  // Plans and launches; false when nothing was launched (the output name
  // the plan took is then given back).
  bool Run(Slot& slot, const MediaFacts& facts, bool logSource);
  // Logs the plan (with the source's lines when logSource) and launches it;
  // false when nothing was launched. A plan whose output name is too long
  // for the file system is refused.
  bool LogAndLaunch(Slot& slot, const JobPlan& plan, bool logSource, bool nameTooLong);
  // Logs what the probe found; a source without a picture is refused, logged
  // with its reason (said to a person when tell) and saved. False when that
  // save failed.
  bool LogSource(int block, const JobPlan& plan, bool tell, QString* refusal);
  bool StartEncoder(Slot& slot, const JobPlan& plan);
  void Terminated(Slot* slot, int exitCode, bool crashed);
  void OutputMeasured(int ticket, const QString& path, double seconds);
  // Logs a run's end with its errors and goes on with the batch.
  void EndRun(Slot& slot, const RunFindings& findings);
  // A run the user ended; skip tells Skip from Stop.
  void EndStopped(Slot& slot, bool skip);
  // The batch ends as stopped once the files under way have ended.
  void StopAll();
  // Ends the slot's encoder now, without its end being reported.
  void KillRun(Slot& slot);
  void ShowProgress(Slot* slot, const EncoderProgress& progress);
  // Reads the files ahead, in batch order, once each: the estimate needs
  // every length, and a file's turn takes its facts from here.
  void ReadAhead(const QStringList& files);
  void ReadAheadDone(int batch, const QString& path, const MediaFacts& facts);
  void DropReadAhead();
  BatchPosition PositionOf(const Slot& slot) const;
  BatchWork WorkNow() const;
  void Add(const Slot& slot, const QString& line) { blocks_.Add(slot.Block, line); }
  void AddLines(const Slot& slot, const QStringList& lines);
  // The time of the slot's run, pauses not counted.
  double RunSeconds(const Slot& slot) const;

  ActivityLog& log_;
  LogBlocks blocks_;
  QString logPath_;
  OutputMarks marks_;
  std::function<EncoderSetup()> encoderSetup_;
  ListLookup listed_;
  MediaProber prober_;
  MediaProber analyser_;  // for the window's analyses, beside a batch's probes

  State state_ = State::Idle;
  Job job_ = Job::None;
  bool stopped_ = false;        // the job ends as stopped rather than ended
  bool paused_ = false;
  QElapsedTimer pausedClock_;   // since the pause began
  int slotLimit_ = 1;
  std::vector<std::unique_ptr<Slot>> slots_;  // in the order their files started
  bool logSaveFailed_ = false;  // a save of the log failed during this job
  PlanContext context_;
  QStringList batch_;
  int next_ = 0;      // the batch file whose turn comes next
  int ticket_ = 0;    // the last one handed to a probe or measure
  struct PendingAnalysis {
    int Ticket;
    VideoItem Item;
    PlanContext Context;
  };
  std::deque<PendingAnalysis> analyses_;  // asked for, in the order asked
  int analysisTicket_ = 0;
  int batchNumber_ = 0;             // counts the batches started
  MediaProber readAhead_;
  struct FactsRead {
    MediaFacts Facts;
    // Of the file when read: a file read ahead is read again at its turn
    // when it has changed since.
    std::optional<FileStamp> Stamp;
  };
  QHash<QString, FactsRead> factsRead_;  // by file, until its turn has ended
  QHash<QString, double> lengths_;       // of every file read ahead in this batch
  QSet<QString> readAheadPending_;       // asked for, not read yet
};
