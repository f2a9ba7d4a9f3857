#pragma once
// One run of the program under either front end: its folders, qv.ini, the
// person's settings, the conversion list, the batch runner with the queue
// file it keeps, and the tally of the batch under way (the sizes of its
// converted files with it). The window shows it
// and turns clicks into calls on it; headless drives it alone.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "encode/BatchRunner.h"
#include "log/ActivityLog.h"
#include "model/FileSettings.h"
#include "queue/VideoListModel.h"
#include "session/BatchSummary.h"
#include "session/QueueKeeper.h"
#include "session/StartUp.h"
#include "settings/SettingsEdit.h"

class IniFile;

class Session : public QObject {
  Q_OBJECT
 public:
  // appDir: the program's folder, ending with "/".
  explicit Session(const QString& appDir, QObject* parent = nullptr);
  ~Session() override;

  // The window's start: qv.ini is made from the first start's text when
  // missing (false and *error when it cannot be), then read, and what
  // applying it changed is written back, so the next start shows the same.
  bool CreateSettingsFile(QString* error);
  StartUp Start(const QString& userLanguage, const LanguageErrorSink& onError);
  bool StoreStartUpChanges(const StartUp& start, QString* error);

  // A change of the settings, the person's or the program's: the person's
  // settings take it, the keys whose stored text it changed are written,
  // and (when the edit says so) every listed file takes the person's
  // settings, those waiting in a batch included. False and *error when
  // qv.ini refused a write; the edit holds all the same.
  bool Apply(const SettingsEdit& edit, QString* error);

  // How many files of a batch convert at once: what qv.ini holds, within 1
  // up to the computer's cores (ConversionsAtOnceMost); 1 when missing.
  int StoredConversionsAtOnce() const;
  static int ConversionsAtOnceMost();
  // The person's choice: the batch takes it, and qv.ini keeps it.
  bool ChooseConversionsAtOnce(int count, QString* error);

  // The listed files not converted yet start converting; false when none
  // did (a batch runs, or nothing is left to convert).
  bool StartBatch(const PlanContext& context);
  // Listed files that join the batch under way, after its last file.
  void AddToBatch(const QStringList& files);
  // The person ends the batch (the window closed): as the status window's
  // Stop, logged and the queue file removed.
  void Stop();

  const QString AppDir, DataDir, StateDir;
  ActivityLog Log;
  std::unique_ptr<IniFile> Ini;  // qv.ini; none until the window's start
  // The person's settings: what a file added now converts with.
  FileSettings Settings;
  VideoListModel List;
  BatchRunner Runner;
  QueueKeeper KeptQueue;
  BatchTally Tally;  // of the batch under way

 signals:
  // A note about the program's own state, in the log already: headless
  // says it too.
  void Notice(const QString& text);

 private:
  // Each run under way, by file, as it was planned: where it writes and its
  // source's size then (a converted file's sizes for the tally), and
  // HandBrakeCLI's preset (read when the run fails).
  struct RunStart {
    QString Output;
    qint64 SourceBytes = 0;
    QString Preset;
  };
  QHash<QString, RunStart> runStarts_;
};
