#pragma once
// The main window: a shell over the settings panel and the conversion list
// panel (title band, main area, drops, the panels' slides, close and place,
// texts). The state is the session's (session/Session.h); the window turns
// the panels' signals and its own buttons into calls on it, and shows what
// the runner reports.

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "log/ActivityLog.h"
#include "app/UserInterface.h"
#include "app/panels/ListPanel.h"
#include "encode/JobPlan.h"
#include "i18n/LanguageTable.h"
#include "queue/LineState.h"
#include "model/VideoItem.h"
#include "queue/VideoListModel.h"
#include "session/Session.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsWriteReporter.h"

class CutDialog;
class SettingsPanel;
class EncoderCapabilities;
class StatusWindow;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // appDir: the folder holding lib/ and languages/ (and, unless installed,
  // qv.ini and log.txt); empty means the executable's folder. ui: null means
  // the real dialogs.
  explicit MainWindow(const QString& appDir = QString(), UserInterface* ui = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- app: start-up and shut-down -------------------------------------
  // Runs the start-up sequence. Returns false when the application must end
  // (the media library could not be loaded).
  bool FormCreate(const QStringList& arguments = QStringList());
  void FormDestroy();
  static QString LocaleInfo();
  // The cut window of this window's files; files handed over while it is
  // open wait until it closes.
  void SetCutWindow(CutDialog* cutWindow);
  // Start-up's last act, once both windows exist: converts the files of the
  // command line.
  void ConvertCommandLineFiles();
  // At start-up of the window: a queue file left by a batch that never
  // ended (a crash, a power cut) is offered back; on Yes its files return to
  // the list with their settings and cut ranges. It is removed either way.
  void OfferLeftQueue();
  // Files a later start of the program handed over: added and converted as
  // a drop outside the list is (joining a batch under way); none brings the
  // window forward. taken is called once they are in the list and the
  // queue file, which may be after the cut window closes.
  void FilesFromAnotherStart(const QStringList& files, std::function<void()> taken = {});

  // The window's title at rest; a batch puts its progress before it.
  static QString Title() { return QStringLiteral("Quillvane"); }

  // ---- app: activity log -------------------------------------------------
  void Log(const QString& line) { Core->Log.Add(line); }
  // Writes log.txt; on failure shows the error and returns false, and the
  // operation that was saving must stop.
  bool SaveLog();
  const ActivityLog& ActivityLogLines() const { return Core->Log; }

  // ---- app: window and panels ------------------------------------------
  void SetBtnClick();
  void FileListBtnClick();
  // One step of a panel's slide, run by its timer.
  void SettingsOpenStep();
  void SettingsCloseStep();
  void ListCloseStep();
  void ListOpenStep();
  void MinimizeBtnClick();
  void CloseBtnClick();
  // A request to end the program (SIGTERM at logout): the window closes and
  // a batch under way is kept for the next start.
  void EndOnRequest();
  void DonateBtnClick();
  void HomeBtnClick();
  void ShareBtnClick();
  void KeepFormOnScreen(QWidget* form);
  // Escape: closes the list when it is open, else an open settings panel.
  void CloseTopPanel();
  // The add menus' choices, also Ctrl+O and Ctrl+Shift+O: the list opens to
  // show what they add.
  void ShowListAndAddFiles();
  void ShowListAndAddFolder();

  // ---- settings ---------------------------------------------------------
  // A change of the settings, the person's or the program's: the session
  // takes it (qv.ini and the listed files; the first failed write of a start
  // is shown as a notice naming the file), and the panel shows the value it
  // was showing with the same change.
  void ApplyEdit(const SettingsEdit& edit);
  // The settings panel (the person's settings, or a batch file's while it
  // converts); its controls are its own.
  SettingsPanel* SettingsView = nullptr;

  // ---- queue: video items, list and cut window --------------------------
 signals:
  // Dropped files start the batch: emitted as ConvertAll is scheduled.
  void DropStartsBatch();

 public:
  // Adds a supported existing file unless that same file is listed (under
  // this or another name).
  bool AddVideoFile(const QString& path);
  // A source whose name was not UTF-8 (see RefusedNames.cpp) is logged and
  // named in a notice once the adding is over.
  void RefuseUndecodableName(const QString& path);
  // Adds the files, and the supported files inside the folders and their
  // subfolders in name order but for this program's outputs (logged as a
  // count); returns how many were added.
  int AddVideoPaths(const QStringList& paths);
  void OpenVideoFiles();
  // The folder dialog: adds the supported files inside the chosen folder.
  void OpenVideoFolder();
  // The file's line shows its state in the batch; nothing when not listed.
  void ShowFileState(const QString& file, LineState state, int percent = -1);
  // The file's line shows it failed and why, the list widened to show it all.
  void ShowFileFailed(const QString& file, const QString& reason);
  // The list's delete buttons follow the number of lines.
  void RefreshFileList();
  // Files dropped on the window; overList: the pointer was over the list box.
  void DropFiles(const QStringList& paths, bool overList);
  // Adds the files to the list, joining the batch under way; true when they
  // were added and no batch runs.
  bool ListFilesForBatch(const QStringList& paths);
  // The choices of the add button's menu and of the list's context menu.
  void AddFilesClick();
  void AddFolderClick();
  // A line chosen in the list (none: empty) is analysed; an opened one is
  // analysed, then shown in the cut window.
  void AnalyseChosenLine(const QString& file);
  void CutOpenedLine(const QString& file);
  int VideoCount() const { return List.Count(); }
  const VideoItem& VideoAt(int index) const { return List.At(index); }
  int IndexOfVideoFile(const QString& fileName) const;
  // The cut window's OK for the file it was opened for: its range, or none
  // for the whole file.
  void StoreCutRange(const QString& file, const std::optional<CutRange>& range);

  // ---- the selected file ------------------------------------------------------
  // Probes the file in the background; once ready, what was found and the
  // output it would get are logged, and the widths it offers shown.
  void AnalyseFile(const QString& file);
  bool AnalysisPending() const { return Core->Runner.AnalysisPending(); }
  // The latest analysis asked for is shown; earlier ones were only logged.
  void ShowAnalysis(const JobPlan& plan, const MediaFacts& facts, bool logSaved, bool latest);
  // The cut window for the selected file, on its own range.
  void OpenCutWindow();
  void FillResizeChoices(int width);
  // What a probe found, on the panel: the bitrate "Original bitrate" takes,
  // and the widths offered (none for a refused source).
  void ShowSource(const JobPlan& plan, bool logSaved);

  // ---- conversion -------------------------------------------------------------
  void ConvertBtnClick();
  // Converts every listed file not converted yet; nothing while a batch runs
  // or the cut window is open.
  void ConvertAll();
  void MakeSampleBtnClick();
  void ProbeSelectedFile();
  void StartSampleOfSelected();
  BatchRunner& Runner() const { return Core->Runner; }
  // What the planning needs from this session of the window.
  PlanContext CurrentPlanContext() const;

  // ---- i18n -------------------------------------------------------------------
  // The interface language chosen at start-up ("German"), whether or not a
  // file of that name was found; the default audio and subtitle languages
  // follow it.
  QString InterfaceLanguage = LocaleInfo();
  void ApplyLanguageTexts();
  // The texts added after the numbered ones, in the interface language.
  void ApplyNamedTexts();
  void ShowCutDialogTexts();
  // Text number n of a section of the language table; empty beyond its end.
  QString SpanelText(int n) const;

  // ---- state --------------------------------------------------------------------
  UserInterface* Ui = nullptr;
  CutDialog* CutWindow = nullptr;
  // The run this window shows: settings, list, runner and queue file.
  std::unique_ptr<Session> Core;
  // The person's settings: what a file added now converts with; changed only
  // by an edit (Core->Apply).
  FileSettings& Settings;
  VideoListModel& List;      // the conversion list; FileListPanel shows it
  bool CommandLineNamedFiles = false;  // the files of the command line convert at start
  // Files of other starts waiting for the cut window to close, each with its
  // start's acknowledgement.
  std::vector<std::pair<QStringList, std::function<void()>>> HandedOver;
  LanguageTable Language;  // the interface texts and their section starts
  QStringList LanguageList;   // the language files found ("" for English)
  QStringList LanguageMenu;   // their languages' names, in the same order
  const QString& AppDir;    // the program folder, ending with "/"
  const QString& DataDir;   // the folder of qv.ini and queue.json
  const QString& StateDir;  // the folder of log.txt and the record of outputs written
  QString LastChosenFolder;  // of the last choice in an open dialog; empty until then
  QString FilterDescription;  // description part of the open dialog's filter
  QString OpenDialogFilter;
  SettingsWriteReporter SettingsWriteReports;
  // Once the list's add button was used, the audio selection is not logged.
  bool ListUsed = false;
  // The user picked a width since the last line click.
  bool WidthChosen = false;
  // The file last clicked in the list, and what its probe found: the sample
  // button converts it, and "Original bitrate" takes its bitrate.
  QString SelectedFile;
  std::optional<MediaFacts> SelectedFacts;
  int SelectedLengthSeconds = 0;
  // What a double click or the sample button asked to do once the analysis
  // under way is ready.
  enum class AfterAnalysis { Nothing, OpenCutWindow, MakeSample } ThenDo = AfterAnalysis::Nothing;
  QHash<QString, int> ConvertingPercents;  // of the batch files under way, as their lines show them
  bool RunErrorsShown = false;  // the status window shows the failed run of the batch file under way
  QStringList EndFolders;  // the output folders of the last batch's summary

  // ---- controls ---------------------------------------------------------------
  // Title band
  QLabel* TitleBand = nullptr;
  QPushButton* MinimizeBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  // Main area
  QLabel* Logo = nullptr;
  QPushButton* ConvertBtn = nullptr;
  QPushButton* MakeSampleBtn = nullptr;
  QLabel* DropBand = nullptr;
  QPushButton* SetBtn = nullptr;
  QPushButton* FileListBtn = nullptr;
  QPushButton* OpenADiskFolderBtn = nullptr;
  // Conversion list panel; the window slides it
  ListPanel* FileListPanel = nullptr;
  // Slide timers
  QTimer SettingsOpenTimer, SettingsCloseTimer, ListCloseTimer, ListOpenTimer;

  std::unique_ptr<StatusWindow> Status;
  // Which hardware profiles this machine's encoder can run; asked once per
  // start, in the background.
  std::unique_ptr<EncoderCapabilities> Capabilities;
  QStringList RefusedNames;  // refused since the last notice

 signals:
  // Emitted after the window has handled the end of one encoder run.
  void RunFinished();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Creates every control with its designed text, choices and position.
  void CreateControls();
  void CreateTitleAndMainArea();
  void CreateListPanel();
  void CreateSettingsPanel();
  void ShowSettingsPanel(bool shown);
  // The person's edit on the settings panel, which shows it already.
  void TakeEdit(const SettingsEdit& edit);
  // The sample button shows only while the list leaves it uncovered.
  void ShowWhatTheListLeaves();
  // Focus order and shortcuts.
  void SetUpKeyboard();
  // Connects the controls' signals to their handlers, per subsystem.
  void ConnectWindowHandlers();
  void ConnectListHandlers();

  // Start-up steps of the interface language.
  void ApplyInterfaceLanguage(const StartUp& start);
  void ShowLineOpening();

  QPoint DragOffset;
  bool DraggingWindow = false;
  bool EndRequested = false;  // the close is a request to end, not the person's
  bool ShownBefore = false;  // the first show places the window (WindowPlace.cpp)
  // Writes the window's place for the next start.
  void StorePlace();

  void closeEvent(QCloseEvent* event) override;
  void ConnectRunner();
  // Lists the profiles the encoder can run; a stored profile it cannot run
  // gives way to the custom profile.
  void ShowUsableProfiles(const QStringList& encoders);
  void FinishRun(const QString& file, const QString& folder, bool logSaved);
  void FinishBatch();
  void ShowRefusedNames();
  // Tells the desktop and the status window what the batch came to.
  void ReportBatchEnd();
  // The batch's share done (0..1) in the title and on the launcher; none
  // ends the showing.
  void ShowBatchProgress(std::optional<double> done);
  // The title says whether the batch under way is paused.
  void ShowBatchPaused(bool paused);
  std::optional<double> BatchDone;  // the batch's share done, as the title shows it
  bool BatchPaused = false;
  // Opens each folder with the desktop's file manager.
  void OpenFolders(const QStringList& folders);
};
