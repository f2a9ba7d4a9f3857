#pragma once
// Converts files one after another: probes each in the background, plans its
// job, logs every step, runs the encoder, checks the output when the encoder
// ends and starts the next file. It owns the encoder and the names of the
// batch's files; each file's settings are read from the list when its turn
// comes, so an edit made while a batch runs reaches every file still
// waiting, and the file converting keeps what it started with. Analyses (a
// line clicked) and single samples go through it too, so the log lines have
// one source.

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "log/ActivityLog.h"
#include "encode/BatchProgress.h"
#include "encode/EncoderProcess.h"
#include "encode/JobPlan.h"
#include "probe/MediaProber.h"
#include "model/VideoItem.h"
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

  // Converts these listed files, each with the settings its line holds at
  // its turn; nothing when already busy.
  void StartBatch(const QStringList& files, const PlanContext& context);
  // Files that join the batch under way, after its last file.
  void AddToBatch(const QStringList& files);
  // A sample of one file. With facts the file was probed already and its
  // probe lines are in the log; without, it is probed first.
  void StartSample(const VideoItem& item, const PlanContext& context, const std::optional<MediaFacts>& facts);
  // Probes a file in the background, then logs what was found and the
  // output it would get, and sends AnalysisReady. Works beside a batch.
  void Analyse(const VideoItem& item, const PlanContext& context);
  // An analysis asked for has not been sent yet.
  bool AnalysisPending() const { return !analyses_.empty(); }

  // The user's Stop: ends this file and the batch.
  void StopBatch();
  // The user's Skip: ends this file; the batch goes on.
  void SkipFile();
  // The program is going away: the encoder is ended, its unfinished output
  // (or one not yet found complete) removed, and nothing more starts. The batch's end is not sent, so its
  // queue file stays for the next start.
  void Abort();
  // The person closes the program: as Stop, logged and the batch's end sent,
  // but at once; then nothing more starts.
  void Close();

  bool IsBusy() const { return phase_ != Phase::Idle && phase_ != Phase::Aborted; }
  // The files of the batch under way, those handed over included; 0 outside a batch.
  int BatchFileCount() const { return job_ == Job::Batch ? static_cast<int>(batch_.size()) : 0; }
  bool EncoderRunning() const { return encoder_.IsRunning(); }

  // Writes log.txt; false (and Error sent) when it cannot.
  bool SaveLog();

 signals:
  // An analysis has been logged. logSaved tells whether every save of the
  // log succeeded (the analysis stops at a failed one); latest whether no
  // later analysis was asked for since.
  void AnalysisReady(const JobPlan& plan, const MediaFacts& facts, bool logSaved, bool latest);
  // A batch file is about to be probed; its settings are shown.
  void FileStarting(int index, const VideoItem& item);
  // The probe's facts of the file being planned.
  void SourceRead(const JobPlan& plan);
  // The job is planned; the panel shows what the run decided.
  void Planned(const JobPlan& plan);
  // The run was refused before its start (a sample of a short source).
  void LaunchRefused();
  void EncoderStarted(const BatchPosition& position);
  // The encoder's report and what it means for the batch (a sample: for itself).
  void Progress(const EncoderProgress& progress, const BatchEstimate& estimate);
  // The errors of a run that ended, for the status window.
  void RunFailed(const QString& text);
  void EncoderEnded();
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
  // A message for a person about a sample or an analysis. A batch file that
  // cannot be converted is not said: it fails with its reason (FileEnded) and
  // the batch goes on; only a batch that cannot go on (the encoder cannot be
  // started) is said.
  void Message(const QString& text);
  void Error(const QString& text);

 private:
  // What the runner is doing. Idle and Aborted hold no job; in every other
  // phase a job (job_) is under way. Planning and Ending are passed within
  // one call; the other phases wait for the prober or the encoder.
  enum class Phase {
    Idle,       // no job: a batch or a sample can start
    Planning,   // the next file is picked, or a probed one planned, logged and launched
    Probing,    // the file under way is read in the background
    Encoding,   // the encoder runs
    Skipping,   // the user's Skip is ending the encoder; the batch goes on
    Stopping,   // the user's Stop is ending the encoder, and the job with it
    Measuring,  // a full run's output is measured in the background
    Ending,     // a run has ended and is logged
    Aborted,    // the program is going away: nothing starts again
  };
  enum class Job { None, Sample, Batch };

  // Takes a job when idle; false when busy or aborted.
  bool Begin(Job job, const PlanContext& context);
  // Every change of phase goes through here: Idle ends the job, and Aborted
  // is never left.
  void Enter(Phase next);
  // The moves between phases, checked in debug builds; Aborted may follow
  // any phase.
  static bool Follows(Phase from, Phase next);
  // The encoder was started and has not been reported ended.
  bool InRun() const { return phase_ == Phase::Encoding || phase_ == Phase::Skipping || phase_ == Phase::Stopping; }
  void NextFile();
  // Reads the file under way for a run of probeKind_.
  void ProbeCurrent();
  void EndBatch();
  // Sends the outcome of the batch file under way; nothing outside a batch.
  void EndFile(FileOutcome outcome, const QString& reason = QString());
  void Probed(int ticket, const QString& path, const MediaFacts& facts);
  void Analysed(int ticket, const QString& path, const MediaFacts& facts);
  // Plans and launches; false when nothing was launched (the output name
  // the plan took is then given back).
  bool Run(const VideoItem& item, const MediaFacts& facts, RunKind kind, bool logSource);
  // Logs the plan (with the source's lines when logSource) and launches it;
  // false when nothing was launched. A plan whose output name is too long
  // for the file system is refused.
  bool LogAndLaunch(const JobPlan& plan, bool logSource, bool nameTooLong);
  // Logs what the probe found; a source without a picture is refused, logged
  // with its reason (said to a person when tell) and saved. False when that
  // save failed.
  bool LogSource(const JobPlan& plan, bool tell);
  bool Launch(const JobPlan& plan);
  void Terminated(int exitCode, bool crashed);
  void OutputMeasured(int ticket, const QString& path, double seconds);
  // What went wrong with a run that ended: the runner's findings, and
  // whether the encoder itself failed (its last lines then explain it).
  struct RunFindings {
    QStringList Texts;
    bool EncoderFailed = false;
  };
  // Logs a run's end with its errors and goes on with the batch.
  void EndRun(const JobPlan& plan, const RunFindings& findings);
  // A run the user ended; skip tells Skip from Stop.
  void EndStopped(const JobPlan& plan, bool skip);
  void StopNow();
  void ShowProgress(const EncoderProgress& progress);
  // Reads the files ahead, in batch order, once each: the estimate needs
  // every length, and a file's turn takes its facts from here.
  void ReadAhead(const QStringList& files);
  void ReadAheadDone(int batch, const QString& path, const MediaFacts& facts);
  void DropReadAhead();
  BatchPosition PositionNow() const;

  ActivityLog& log_;
  QString logPath_;
  OutputMarks marks_;
  std::function<EncoderSetup()> encoderSetup_;
  ListLookup listed_;
  EncoderProcess encoder_;
  MediaProber prober_;
  MediaProber analyser_;  // for the window's analyses, beside a batch's probes

  Phase phase_ = Phase::Idle;
  Job job_ = Job::None;
  bool logSaveFailed_ = false;  // a save of the log failed during this job
  PlanContext context_;
  QStringList batch_;
  int position_ = -1;
  int ticket_ = 0;       // of the probe the runner waits for
  RunKind probeKind_ = RunKind::Full;
  VideoItem current_;
  JobPlan run_;            // the run launched last, kept for its end-of-run check
  RunFindings runFindings_;  // of a run whose output is being measured
  QString refusal_;          // why the file under way was not launched
  struct PendingAnalysis {
    int Ticket;
    VideoItem Item;
    PlanContext Context;
  };
  std::deque<PendingAnalysis> analyses_;  // asked for, in the order asked
  int analysisTicket_ = 0;
  QList<double> durations_;         // of the batch's files; empty until known
  int batchNumber_ = 0;             // counts the batches started
  MediaProber readAhead_;
  struct FactsRead {
    MediaFacts Facts;
    QString Stamp;  // of the file when read (FileStamp)
  };
  QHash<QString, FactsRead> factsRead_;  // by file, until its turn has ended
  QHash<QString, double> lengths_;       // of every file read ahead in this batch
  QSet<QString> readAheadPending_;       // asked for, not read yet
  QElapsedTimer runClock_;
};
