#include "app/WatchMode.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/SleepInhibitor.h"
#include "encode/BatchRunner.h"
#include "encode/FailureReasons.h"
#include "platform/FolderWatcher.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "queue/Arrivals.h"
#include "queue/SupportedTypes.h"
#include "queue/VideoPaths.h"
#include "queue/WatchRecord.h"
#include "session/RunRecord.h"
#include "session/Session.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"

namespace {

// One watched run: the folders' events become files waiting to be whole,
// and each whole file the record does not know joins the batch.
class WatchRun : public QObject {
 public:
  WatchRun(const RunOptions& options, Session& session, const StartUp& start, const FileSettings& settings)
      : options_(options),
        session_(session),
        start_(start),
        settings_(settings),
        marks_(session.StateDir),
        record_(session.StateDir + WatchRecordFileName()),
        runRecord_(session.StateDir) {
    checkTimer_.setSingleShot(true);
    connect(&checkTimer_, &QTimer::timeout, this, &WatchRun::TakeWholeFiles);
    clock_.start();
    BatchRunner& runner = session_.Runner;
    runner.SetConversionsAtOnce(options.Jobs);
    connect(&runner, &BatchRunner::FileEnded, this, &WatchRun::FileEnded);
    connect(&runner, &BatchRunner::BatchEnded, this, &WatchRun::BatchOver);
    connect(&runner, &BatchRunner::BatchStopped, this, &WatchRun::BatchOver);
    connect(&watcher_, &FolderWatcher::FileEvent, this,
            [this](const QString& path, bool closed) { Seen(path, closed); });
    connect(&watcher_, &FolderWatcher::FileGone, this, [this](const QString& path) { arrivals_.Gone(path); });
    connect(&watcher_, &FolderWatcher::RootGone, this, [this](const QString& root) {
      Tell(QStringLiteral("the folder %1 is gone; it is watched again when it is back").arg(root));
    });
    connect(&watcher_, &FolderWatcher::RootBack, this, [this](const QString& root) {
      Tell(QStringLiteral("the folder %1 is back").arg(root));
      LookAt({root});
    });
    connect(&watcher_, &FolderWatcher::Overflowed, this, [this] {
      Tell(QStringLiteral("too many changes at once; every folder is looked at again"));
      LookAt(options_.Paths);
    });
  }

  // Watches every folder and looks at what is in them; false (said) when a
  // folder cannot be watched.
  bool Start() {
    QString error;
    if (!record_.Load(&error)) {
      Say(QStringLiteral("quillvane: ") + error);
      return false;
    }
    for (const QString& folder : options_.Paths)
      if (!watcher_.Watch(QDir(folder).absolutePath(), &error)) {
        Say(QStringLiteral("quillvane: cannot watch ") + error);
        return false;
      }
    RecordOutputs(session_, runRecord_, this);
    ClearLeftOutputs(session_, marks_);
    Tell(QStringLiteral("watching ") + options_.Paths.join(QStringLiteral(", ")));
    LookAt(options_.Paths);
    return true;
  }

  // SIGHUP: qv.ini read again; files taken from now on convert with it.
  void ReadSettingsAgain() {
    StartUp again = start_;
    again.IniText = StoredSettingsText(session_.DataDir + SettingsFile::FileName());
    again.Settings = LoadSettings(again.IniText, TrackLanguageNames(), again.LanguageName);
    FileSettings settings;
    if (SettingsForRun(options_, session_, again, &settings)) {
      Tell(QStringLiteral("the settings read again are refused; the earlier ones stay"));
      return;
    }
    settings_ = settings;
    Tell(QStringLiteral("settings read again from ") + session_.DataDir + SettingsFile::FileName());
  }

 private:
  // Said on standard error and logged.
  void Tell(const QString& text) {
    session_.Log.Add(TimeOfDay() + QStringLiteral(": ") + text);
    session_.Runner.SaveLog();
    Say(QStringLiteral("quillvane: ") + text);
  }

  qint64 Now() const { return clock_.elapsed(); }

  // Every video in these folders waits to be whole, as if just closed.
  // Those with an output of ours already are named, once, unless this run
  // converted them itself.
  void LookAt(const QStringList& folders) {
    const ExpandedPaths found = ExpandVideoPaths(folders, OwnOutputsOf(marks_, settings_.OutputFolder));
    for (const QString& file : found.Converted) {
      const std::optional<FileStamp> stamp = StampOf(file);
      if (!stamp || record_.Known(file, *stamp) || std::exchange(toldConverted_[file], true)) continue;
      Tell(QStringLiteral("already converted (an output of ours is there), left out: ") + file);
    }
    for (const QString& file : found.Files) Seen(file, true);
  }

  void Seen(const QString& path, bool closed) {
    if (!HasSupportedExtension(path)) return;  // a copier's partial name, a subtitle, a picture
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) return;
    arrivals_.Seen(path, *stamp, closed, Now());
    ScheduleCheck();
  }

  void ScheduleCheck() {
    const std::optional<qint64> next = arrivals_.NextCheckMs();
    if (!next) return;
    const int wait = static_cast<int>(std::max<qint64>(0, *next - Now()));
    if (!checkTimer_.isActive() || checkTimer_.remainingTime() > wait) checkTimer_.start(wait);
  }

  void TakeWholeFiles() {
    for (const QString& file : arrivals_.Ready(Now(), StampOf)) Take(file);
    ScheduleCheck();
  }

  void Take(const QString& file) {
    // What this program wrote or is writing is no source.
    if (marks_.Test()(file)) return;
    const std::optional<FileStamp> stamp = StampOf(file);
    if (!stamp || record_.Known(file, *stamp)) return;
    if (underWay_.contains(file)) {
      // Changed while it converts: looked at again once it has ended.
      changedMeanwhile_.insert(file);
      return;
    }
    VideoListModel& list = session_.List;
    const VideoListModel::Added added = list.Add(file, settings_);
    if (added != VideoListModel::Added::Yes) {
      const QString why = added == VideoListModel::Added::UndecodableName ? QStringLiteral("the name is not UTF-8 text")
                          : added == VideoListModel::Added::NotAFile      ? NotAFileReason(file)
                                                                          : FailureText(Failure::UnsupportedExtension);
      Tell(QStringLiteral("%1, the file is left out: ").arg(why) + file);
      QString error;
      if (!record_.Note(file, *stamp, WatchRecord::Outcome::Failed, &error)) Say(QStringLiteral("quillvane: ") + error);
      return;
    }
    underWay_.insert(file, UnderWay{++number_, *stamp});
    Say(QStringLiteral("[%1] %2").arg(number_).arg(file));
    if (session_.Runner.IsBusy()) {
      session_.AddToBatch({file});
      return;
    }
    awake_.Take(QDBusConnection::systemBus());
    session_.StartBatch(RunPlanContext(session_.AppDir));
  }

  void FileEnded(const QString& file, FileOutcome outcome, const QString& reason) {
    const UnderWay ended = underWay_.take(file);
    const bool done = outcome == FileOutcome::Converted;
    Say(QStringLiteral("[%1] %2")
            .arg(ended.Number)
            .arg(done ? DoneText(session_.Tally.SizesOf(file)) : QStringLiteral("failed: ") + reason));
    QString error;
    if (outcome != FileOutcome::Skipped &&
        !record_.Note(file, ended.Stamp, done ? WatchRecord::Outcome::Converted : WatchRecord::Outcome::Failed, &error))
      Say(QStringLiteral("quillvane: the outcome is not recorded, so a restart converts the file again: ") + error);
    // The list holds only what converts: a failed file is tried again only
    // once it changes.
    if (const int row = session_.List.IndexOf(file); row >= 0) session_.List.Remove({row});
    if (changedMeanwhile_.remove(file)) Seen(file, true);
  }

  void BatchOver() {
    awake_.Release();
    // Everything is in log.txt: a run that lasts for months keeps no lines.
    session_.Log.Clear();
  }

  struct UnderWay {
    int Number = 0;
    FileStamp Stamp;  // as the file was taken
  };

  const RunOptions& options_;
  Session& session_;
  const StartUp& start_;
  FileSettings settings_;
  const OutputMarks marks_;
  FolderWatcher watcher_;
  Arrivals arrivals_;
  WatchRecord record_;
  const RunRecord runRecord_;
  SleepInhibitor awake_;
  QTimer checkTimer_;
  QElapsedTimer clock_;
  int number_ = 0;
  QHash<QString, UnderWay> underWay_;
  QSet<QString> changedMeanwhile_;
  QHash<QString, bool> toldConverted_;
};

}  // namespace

int RunWatch(const RunOptions& options, char* argv[]) {
  for (const QString& folder : options.Paths)
    if (!QFileInfo(folder).isDir()) return UsageError(QStringLiteral("not a folder: ") + folder);

  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  const QString appDir = PrepareProgram();
  Session session(appDir);
  StartUp start;
  FileSettings settings;
  if (const auto ended = StartRun(options, session, &start, &settings)) return *ended;
  SayRunnerWords(session, &app);
  WatchRun run(options, session, start, settings);
  // Asked to end, the run did its job: the encoder is ended and what it was
  // writing removed.
  Platform::OnTerminationRequest(&app, [&] {
    session.Runner.Abort();
    Say(QStringLiteral("quillvane: stopped"));
    app.exit(0);
  });
  Platform::OnReloadRequest(&app, [&] { run.ReadSettingsAgain(); });
  if (!run.Start()) return kUsageError;
  return app.exec();
}
