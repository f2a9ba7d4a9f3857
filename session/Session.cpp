/*
 * Ties the list, the runner, the queue keeper and the tally into one batch, and routes settings
 * changes to memory, the list and the ini file. StartBatch and AddToBatch hand the runner file
 * names only; it gets each file's row and settings back through the lookup given to it at
 * construction. Its signals then drive the rest: a plan records a run's start, and the file's end
 * turns that record into a tally entry with sizes. While Ini is null, the settings calls that
 * would store something skip the write and report success.
 */
#include "session/Session.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "encode/EncoderListCache.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "queue/QueueFile.h"
#include "settings/IniFile.h"
#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "settings/StoredValues.h"

// Members are built in the header's order, which matters here: the folders and Log must exist
// before Runner, and Runner before KeptQueue, whose constructor connects to its signals.
Session::Session(const QString& appDir, QObject* parent)
    : QObject(parent),
      AppDir(appDir),
      DataDir(Platform::DataDir(appDir)),
      StateDir(Platform::StateDir(appDir)),
      Runner(Log, StateDir + QStringLiteral("log.txt"), OutputMarks(StateDir),
             [appDir] { return FindEncoder(appDir); },
             [this](const QString& file) -> std::optional<ListedFile> {
               const int row = List.IndexOf(file);
               if (row < 0) return std::nullopt;
               return ListedFile{row, List.At(row)};
             }),
      KeptQueue(Runner, DataDir + QueueFileName(), DataDir + QueueLockName()) {
  // A file that makes its sample first is planned twice: its full run last.
  // (A lone sample's start goes at its run's end, or with the next batch's.)
  connect(&Runner, &BatchRunner::Planned, this, [this](const JobPlan& plan) {
    // insert replaces an earlier entry for the same file, so the full run's output is the one
    // measured.
    runStarts_.insert(plan.File, RunStart{plan.OutputPath, QFileInfo(plan.File).size(), plan.Options.PresetName});
  });
  // Connected before any front end's handler: the tally holds a file's end,
  // with its sizes, when the front end hears of it. A run's failure comes
  // before its end and its file's end.
  connect(&Runner, &BatchRunner::FileEnded, this,
          [this](const QString& file, FileOutcome outcome, const QString& reason) {
            // A file that was never planned yields an empty RunStart; its empty Output keeps it
            // from being measured.
            const RunStart start = runStarts_.take(file);
            const QFileInfo output(start.Output);
            const bool measured = outcome == FileOutcome::Converted && !start.Output.isEmpty() && output.exists();
            Tally.Add(file, outcome, reason,
                      measured ? std::optional(FileSizes{start.SourceBytes, output.size()}) : std::nullopt);
          });
  // Does nothing once FileEnded has taken the entry; if it ran first, a converted file would be
  // tallied without sizes.
  connect(&Runner, &BatchRunner::RunEnded, this, [this](const QString& file) { runStarts_.remove(file); });
  // A run that could not open the hardware encoder the kept list promised
  // drops the list; the run's own errors are logged before this note.
  connect(&Runner, &BatchRunner::RunFailed, this, [this](const QString& errors, const QString& file) {
    // Reads the preset without removing the entry, which the file's end may still need.
    const QString dropped =
        DropStaleEncoderList(runStarts_.value(file).Preset, errors.split(QLatin1Char('\n')), StateDir + EncoderListFileName());
    if (dropped.isEmpty()) return;
    Log.Add(QStringLiteral(" Note: ") + dropped + QLatin1Char('.'));
    emit Notice(dropped);
  });
}

// Defined here because the header only forward-declares IniFile, and unique_ptr needs the complete
// type to delete it.
Session::~Session() = default;

// An existing file is left as it is. Ini is set even when creation fails, so later changes still
// try to write.
bool Session::CreateSettingsFile(QString* error) {
  const QString path = DataDir + SettingsFile::FileName();
  Ini = std::make_unique<IniFile>(path);
  return QFileInfo::exists(path) || WriteFileSafely(path, Ini::JoinLines(SettingsFile::DefaultLines()), error);
}

StartUp Session::Start(const QString& userLanguage, const LanguageErrorSink& onError) {
  StartUp start = StartSession(AppDir, DataDir, userLanguage, Log, onError);
  Settings = start.Settings;
  return start;
}

bool Session::StoreStartUpChanges(const StartUp& start, QString* error) {
  return !Ini || WriteKeys(*Ini, StartUpKeys(start.IniText, start.Settings), error);
}

bool Session::Apply(const SettingsEdit& edit, QString* error) {
  const FileSettings before = Settings;
  Settings = edit(Settings);
  if (edit.ToFiles) {
    List.SetAllSettings(Settings);
    // Must follow SetAllSettings: the keeper copies the settings from the list's rows.
    KeptQueue.SettingsChanged(List);
  }
  return !Ini || WriteKeys(*Ini, ChangedKeys(before, Settings, edit.StoresAudio), error);
}

int Session::ConversionsAtOnceMost() { return std::max(1, QThread::idealThreadCount()); }

int Session::StoredConversionsAtOnce() const {
  const StoredValues::Key& key = StoredValues::kConversionsAtOnce;
  if (!Ini) return 1;
  return StoredValues::ConversionsAtOnce(
      Ini->ReadString(SettingsFile::Section(), QLatin1String(key.name), QLatin1String(key.missing)),
      ConversionsAtOnceMost());
}

bool Session::ChooseConversionsAtOnce(int count, QString* error) {
  Runner.SetConversionsAtOnce(count);
  return !Ini || Ini->WriteString(SettingsFile::Section(), QLatin1String(StoredValues::kConversionsAtOnce.name),
                                  QString::number(count), error);
}

bool Session::StartBatch(const PlanContext& context) {
  if (Runner.IsBusy()) return false;
  const QList<VideoItem> items = List.ItemsToConvert();
  if (items.isEmpty()) return false;
  // Reset only after both refusals, so a rejected call leaves the running batch's tally intact.
  Tally = BatchTally();
  runStarts_.clear();
  // Comes before the runner starts, since the keeper ignores plans until it has written its list.
  KeptQueue.BatchStarting(items);
  QStringList files;
  for (const VideoItem& item : items) {
    files << item.FileName;
    List.SetState(item.FileName, LineState::Waiting);
  }
  Runner.StartBatch(files, context);
  return true;
}

void Session::AddToBatch(const QStringList& files) {
  QList<VideoItem> items;
  QStringList joined;
  for (const QString& file : files) {
    const int row = List.IndexOf(file);
    // Marking a file Waiting below also stops duplicates: given the same name twice, the second no
    // longer finds it Listed.
    if (row < 0 || List.StateAt(row) != LineState::Listed) continue;
    items << List.At(row);
    joined << file;
    List.SetState(file, LineState::Waiting);
  }
  if (joined.isEmpty()) return;
  KeptQueue.FilesAdded(items);
  Runner.AddToBatch(joined);
}

void Session::Stop() { Runner.Close(); }
