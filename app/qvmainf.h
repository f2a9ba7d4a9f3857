#pragma once
// The main window. Its handlers are the glue between the controls, the job
// state and the plain functions of each subsystem; the methods are defined in
// one source file per subsystem folder (app/, settings/, queue/, probe/,
// encode/, i18n/).

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/ActivityLog.h"
#include "app/JobState.h"
#include "app/UserInterface.h"
#include "app/widgets/DropDown.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/SpinEdit.h"
#include "i18n/ULanguage.h"

class TIniFile;
class TCutWindow;
class EncoderProcess;
struct TData;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // appDir: the folder holding qv.ini, log.txt, lib/ and languages/; empty
  // means the executable's folder. ui: null means the real dialogs.
  explicit TForm1(const QString& appDir = QString(), UserInterface* ui = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // ---- app: start-up and shut-down -------------------------------------
  // Runs the start-up sequence. Returns false when the application must end
  // (the media library could not be loaded).
  bool FormCreate(const QStringList& arguments = QStringList());
  void FormDestroy();
  static QString LocaleInfo();
  static QString TitleCase(const QString& text);
  void SetCutWindow(TCutWindow* cutWindow) { CutWindow = cutWindow; }
  // Start-up's last act, once both windows exist: converts the files of the
  // command line.
  void ConvertCommandLineFiles();

  // ---- app: activity log -------------------------------------------------
  void Log(const QString& line) { LogMemo.Add(line); }
  // Writes log.txt; on failure shows the error and returns false, and the
  // operation that was saving must stop.
  bool SaveLog();
  const ActivityLog& ActivityLogLines() const { return LogMemo; }

  // ---- app: window and panels ------------------------------------------
  void SetBtnClick();
  void FileListBtnClick();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void MinimizeBtnClick();
  void CloseBtnClick();
  void DonateBtnClick();
  void HomeBtnClick();
  void FacebookBtnClick();
  void KeepFormOnScreen(QWidget* form);

  // ---- settings: panel handlers and profiles ----------------------------
 private:
  friend struct SettingsTestAccess;  // tests set InterfaceLanguage and rerun ApplyDefaultLanguages
 public:
  void FormatGroupBoxClick();
  void TWOpassGroupBoxClick();
  void DecombBoxClick();
  void NoCropBoxClick();
  void AlwaysMakeASampleBoxClick();
  void AutoBitrateBoxClick();
  void OriginalBitrateBoxClick();
  void VBitrateSpinChange();
  void VBitrateSpinTopClick();
  void VBitrateSpinBottomClick();
  void GainSpinChange();
  void KeepAllAudioBoxClick();
  void AudioCodecBoxChange();
  void ABitrateBoxChange();
  void TuneBoxChange();
  void ResizeBoxChange();
  void MixdownBoxChange();
  void AudioLangChange();
  void SubtitleLangChange();
  void SubtitleGroupClick();
  void PresetsBoxChange();
  void FillAudioBitrateChoices();
  void ApplyProfileControls(int profile);
  // Writes one key of qv.ini; on failure shows an error naming the file.
  void WriteSetting(const QString& key, const QString& value);

  // ---- queue: video items, list and cut window --------------------------
  int ListScrollExtent = 10;  // lbVideoFiles' horizontal scroll extent in pixels
 signals:
  // Dropped files start the batch: emitted as ConvertAll is scheduled.
  void DropStartsBatch();

 public:
  void CaptureItemSettings(TData& item);
  void GeneralUpdateVideoSettings();
  void ApplyItemSettings(TData& item);
  bool AddVideoFile(const QString& path);
  void OpenVideoFiles();
  void UpdateListScrollWidth(const QString& path);
  void RefreshFileList();
  void ClearVideoList();
  // Files dropped on the window; overList: the pointer was over the list box.
  void DropFiles(const QStringList& paths, bool overList);
  void AddFileBtnClick();
  void DeleteFileFromTheListBtnClick();
  void DeleteAllFileFromTheListBtnClick();
  void btFirstClick();
  void btUpClick();
  void btDownClick();
  void btLastClick();
  void lbVideoFilesClick();
  void lbVideoFilesDblClick();
  int VideoCount() const { return static_cast<int>(VideoFilesList.size()); }
  TData& VideoItem(int index) { return *VideoFilesList.at(static_cast<size_t>(index)); }

  // ---- probe ----------------------------------------------------------------
  void ProbeCurrentFile();
  void FillResizeChoices(int width);
  void SelectAudioTracks();

  // ---- encode ----------------------------------------------------------------
  void StartConversion();
  void BuildOutputAndFilterArgs();
  void BuildProfileArgs();
  void BuildBitrateAndAudioArgs();
  void MixdownChange();
  void AssembleAndLaunch();
  void ConvertBtnClick();
  void ConvertAll();
  void WaitForConverter();
  void MakeSampleBtnClick();
  void ProbeSelectedFile();
  void cpTerminate(int exitCode, bool crashed);
  EncoderProcess* Encoder() const { return cp.get(); }

  // ---- i18n -------------------------------------------------------------------
  // The interface language chosen at start-up ("German"), whether or not a
  // file of that name was found; the default audio and subtitle languages
  // follow it.
  QString InterfaceLanguage = LocaleInfo();
  void ApplyLanguageTexts();
  void SetCutFormResourcesText();
  // Text number n of a section of the language table; empty beyond its end.
  QString SpanelText(int n) const;

  // ---- state shared by the subsystems --------------------------------------
  JobState Job;
  UserInterface* Ui = nullptr;
  TCutWindow* CutWindow = nullptr;
  std::unique_ptr<TIniFile> IniFile;
  std::vector<std::unique_ptr<TData>> VideoFilesList;
  LanguageTable Language;  // the interface texts and their section starts
  QStringList LanguageList;
  QStringList TextLang;
  QStringList TextFormat;
  QStringList LangMemo;  // the 186 language names of AudioLang and SubtitleLang
  QString DataDir;  // the folder of qv.ini and log.txt
  QString InitialDir;
  QString OpenDialogFilter;
  ActivityLog LogMemo;

  // ---- controls ---------------------------------------------------------------
  // Title band
  QLabel* Image1 = nullptr;
  QPushButton* MinimizeBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  // Main area
  QLabel* Image3 = nullptr;
  QPushButton* ConvertBtn = nullptr;
  QPushButton* MakeSampleBtn = nullptr;
  QLabel* Image4 = nullptr;
  QPushButton* SetBtn = nullptr;
  QPushButton* FileListBtn = nullptr;
  QPushButton* OpenADiskFolderBtn = nullptr;
  // Conversion list panel
  QWidget* FileListPanel = nullptr;
  QLabel* FileListImg = nullptr;
  QLabel* CListLbl = nullptr;
  QPushButton* AddFileBtn = nullptr;
  QPushButton* DeleteFileFromTheListBtn = nullptr;
  QPushButton* DeleteAllFileFromTheListBtn = nullptr;
  QPushButton* btFirst = nullptr;
  QPushButton* btUp = nullptr;
  QPushButton* btDown = nullptr;
  QPushButton* btLast = nullptr;
  QListWidget* lbVideoFiles = nullptr;
  // Settings panel
  QLabel* Image2 = nullptr;
  QLabel* VersionLbl = nullptr;
  QPushButton* DonateBtn = nullptr;
  QPushButton* HomeBtn = nullptr;
  QPushButton* FacebookBtn = nullptr;
  QLabel* ContainerLbl = nullptr;
  RadioGroup* FormatGroupBox = nullptr;
  QLabel* VideoBitrateLbl = nullptr;
  SpinEdit* VBitrateSpin = nullptr;
  QCheckBox* AutoBitrateBox = nullptr;
  QCheckBox* OriginalBitrateBox = nullptr;
  QLabel* TwoPassLbl = nullptr;
  RadioGroup* TWOpassGroupBox = nullptr;
  QLabel* ResizeLbl = nullptr;
  QLabel* WidthLbl = nullptr;
  DropDown* ResizeBox = nullptr;
  QCheckBox* DecombBox = nullptr;
  QCheckBox* NoCropBox = nullptr;
  QCheckBox* AlwaysMakeASampleBox = nullptr;
  QLabel* TuneLbl = nullptr;
  DropDown* TuneBox = nullptr;
  QLabel* ABitrateLbl = nullptr;
  DropDown* ABitrateBox = nullptr;
  QLabel* DefACodecLbl = nullptr;
  DropDown* AudioCodecBox = nullptr;
  QLabel* DefALangLbl = nullptr;
  DropDown* AudioLang = nullptr;
  QCheckBox* KeepAllAudioBox = nullptr;
  QLabel* GainLbl = nullptr;
  SpinEdit* GainSpin = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* MixdownLbl = nullptr;
  DropDown* MixdownBox = nullptr;
  QLabel* DefSubLang = nullptr;
  DropDown* SubtitleLang = nullptr;
  RadioGroup* SubtitleGroup = nullptr;
  QLabel* ProfilesLbl = nullptr;
  DropDown* PresetsBox = nullptr;
  std::vector<QWidget*> Bevels;  // Bevel1 .. Bevel9
  // Hidden working controls
  DropDown* cbLanguage = nullptr;
  QCheckBox* MakeItDefaultBox = nullptr;
  QCheckBox* BurnDefaultSubBox = nullptr;
  // Slide timers
  QTimer Timer1, Timer2, Timer3, Timer4;

  // The encoder process and its status window.
  std::unique_ptr<EncoderProcess> cp;

 signals:
  // Emitted after cpTerminate has finished its work for one run.
  void RunFinished();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Creates every control with its designed text, choices and position.
  void CreateControls();
  void CreateTitleAndMainArea();
  void CreateListPanel();
  void CreateSettingsPanel();
  // Connects the controls' signals to their handlers, per subsystem.
  void ConnectWindowHandlers();
  void ConnectSettingsHandlers();
  void ConnectListHandlers();
  void ConnectEncoderHandlers();
  // Start-up steps that put stored settings on the panel.
  void ApplyStoredSettings();
  void ApplyStoredTuneAndProfile();
  void ApplyDefaultLanguages();
  // Start-up steps of the interface language.
  void ApplyInterfaceLanguage();

  QPoint DragOffset;
  bool DraggingWindow = false;

  // Batch runner: a batch is converting; a launched run's termination has
  // not been handled yet; the window is closing and a waiting batch must end.
  bool BatchRunning = false;
  bool AwaitingTermination = false;
  bool Closing = false;
  // A save of log.txt failed since the flag was last cleared: the running
  // batch ends.
  bool LogSaveFailed = false;
  // The end of a run: window restored, cut window and width choices reset,
  // the list emptied after its last item, the folder opened.
  void FinishRun(const QString& folder);
  // Restores the window when the batch's last item launched nothing.
  void FinishWithoutRun();
  int IndexOfVideoFile(const QString& fileName) const;
};
