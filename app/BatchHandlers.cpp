#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QSignalBlocker>
#include <utility>

#include "session/BatchSummary.h"
#include "app/CutDialog.h"
#include "platform/Platform.h"
#include "session/QueueKeeper.h"
#include "app/StatusWindow.h"
#include "app/panels/SettingsPanel.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "i18n/NamedTexts.h"
#include "probe/ResizeChoices.h"
#include "queue/StartFolder.h"

// The window's side of conversions: what it hands the batch runner, and what
// it shows of the runner's progress.

PlanContext MainWindow::CurrentPlanContext() const {
  PlanContext context;
  context.ListUsed = ListUsed;
  context.WidthChosen = WidthChosen;
  context.ProgramName = Platform::EncoderExecutableName();
  context.PresetFile = Platform::PresetFile(AppDir);
  context.Exists = NameTaken;
  return context;
}

void MainWindow::ConnectRunner() {
  BatchRunner* runner = &Core->Runner;
  // The runner says things in English, as its log does: the boxes show them
  // in the interface language.
  connect(runner, &BatchRunner::Message, this,
          [this](const QString& text) { Ui->ShowMessage(this, ShownMessage(text)); });
  connect(runner, &BatchRunner::Error, this, [this](const QString& text) {
    // Nobody may be there to click the box for hours: the computer may sleep
    // while it waits, and a batch that goes on after it keeps it awake again.
    Ui->KeepAwake(false);
    Ui->ShowError(this, ShownMessage(text));
    if (Core->Runner.BatchFileCount() > 0 && !Core->Runner.IsPaused()) Ui->KeepAwake(true);
  });
  connect(runner, &BatchRunner::FileStarting, this, [this](int, const VideoItem& item) {
    ConvertingPercents.insert(item.FileName, -1);
    RunErrorsShown = false;
    ShowFileState(item.FileName, LineState::Converting);
    SettingsView->Show(item.Settings);
  });
  connect(runner, &BatchRunner::AnalysisReady, this, &MainWindow::ShowAnalysis);
  connect(runner, &BatchRunner::SourceRead, this, [this](const JobPlan& plan) { ShowSource(plan, true); });
  connect(runner, &BatchRunner::Planned, this, [this](const JobPlan& plan) {
    // The bitrate the run planned is shown for this file only: not stored.
    SettingsView->ShowRunBitrate(plan.SpinWrites.isEmpty() ? 0 : plan.SpinWrites.last(),
                                 plan.Options.VideoBitrate.join(QLatin1Char(' ')));
    // No track in the chosen language: keeping every audio is the person's
    // setting from now on, until they clear the box.
    if (plan.KeepAllAudioForced) ApplyEdit(Edits::KeepAllAudio(true));
  });
  connect(runner, &BatchRunner::LaunchRefused, this, [this] {
    ConvertBtn->setEnabled(true);
    SelectedFile.clear();
  });
  connect(runner, &BatchRunner::EncoderStarted, this, [this](const BatchPosition& at) {
    ConvertBtn->setEnabled(false);
    Status->ShowStarted(at.File, at.Number > 0 ? BatchPositionText(at) : QString());
  });
  connect(runner, &BatchRunner::Progress, this, [this](const EncoderProgress& progress, const BatchEstimate& estimate) {
    const QString& file = estimate.At.File;
    // With several files converting, the line under them is the batch's alone.
    const QString text = Core->Runner.ConvertingFiles().size() > 1
                             ? (estimate.SecondsLeft < 0 ? QString() : FilesTimeLeftText(estimate.SecondsLeft))
                             : ProgressText(progress.OverallPercent(), estimate.SecondsLeft, estimate.At.Count > 1);
    Status->ShowProgress(file, progress.OverallPercent(), text);
    if (estimate.At.Number > 0) ShowBatchProgress(estimate.Done);
    const int percent = static_cast<int>(progress.OverallPercent());
    const auto shown = ConvertingPercents.find(file);
    if (shown == ConvertingPercents.end() || *shown == percent) return;
    *shown = percent;
    ShowFileState(file, LineState::Converting, percent);
  });
  connect(runner, &BatchRunner::EncoderEnded, Status.get(), &StatusWindow::ShowEnded);
  connect(runner, &BatchRunner::RunFailed, this,
          [this](const QString& text) { Status->ShowError(ShownMessage(text)); });
  connect(runner, &BatchRunner::RunFailed, this, [this] { RunErrorsShown = true; });
  connect(runner, &BatchRunner::FileEnded, this, [this](const QString& file, FileOutcome outcome, const QString& reason) {
    ConvertingPercents.remove(file);
    if (outcome == FileOutcome::Failed)
      ShowFileFailed(file, reason);
    else
      ShowFileState(file, LineStateOf(outcome));
  });
  // Paused, the computer may sleep: nothing converts until the person is back.
  connect(runner, &BatchRunner::PausedChanged, this, [this](bool paused) {
    Status->ShowPaused(paused);
    if (Core->Runner.IsBusy()) Ui->KeepAwake(!paused);
    ShowBatchPaused(paused);
  });
  connect(Status.get(), &StatusWindow::StopRequested, runner, &BatchRunner::StopBatch);
  connect(Status.get(), &StatusWindow::SkipRequested, runner, &BatchRunner::SkipFile);
  connect(Status.get(), &StatusWindow::PauseRequested, runner, [runner](bool pause) {
    if (pause)
      runner->Pause();
    else
      runner->Resume();
  });
  connect(Status.get(), &StatusWindow::OpenFolderRequested, this, [this] { OpenFolders(EndFolders); });
  connect(runner, &BatchRunner::BatchStopped, this, &MainWindow::FinishBatch);
  connect(runner, &BatchRunner::RunEnded, this, &MainWindow::FinishRun);
  connect(runner, &BatchRunner::BatchEnded, this, [this] {
    FinishBatch();
    ReportBatchEnd();
  });
}

void MainWindow::ConvertBtnClick() {
  if (List.Count() == 0) OpenVideoFiles();
  if (List.Count() > 0) ConvertAll();
}

// Every line not converted yet; a line converted leaves the list when its
// batch ends, so no press of Convert converts a file twice.
void MainWindow::ConvertAll() {
  if (Core->Runner.IsBusy() || (CutWindow && CutWindow->isVisible()) || List.ItemsToConvert().isEmpty()) return;
  showMinimized();
  Ui->KeepAwake(true);
  Core->StartBatch(CurrentPlanContext());
}

void MainWindow::MakeSampleBtnClick() {
  Log(TimeOfDay() + QStringLiteral(": RUN a sample."));
  if (Core->Runner.IsBusy()) return;
  if (AnalysisPending()) {
    // The clicked line's sample, as soon as its probe is in.
    ThenDo = AfterAnalysis::MakeSample;
  } else if (!SelectedFile.isEmpty() && SelectedFacts) {
    StartSampleOfSelected();
  } else {
    ProbeSelectedFile();
  }
}

void MainWindow::StartSampleOfSelected() {
  const int index = IndexOfVideoFile(SelectedFile);
  FileSettings settings = Settings;
  if (index >= 0) settings.Cut = List.At(index).Settings.Cut;
  Core->Runner.StartSample(VideoItem{SelectedFile, settings}, CurrentPlanContext(), SelectedFacts);
}

void MainWindow::ProbeSelectedFile() {
  if (!ListUsed) Log(TimeOfDay() + QStringLiteral(": Get MediaInfo..."));
  SelectedFile.clear();
  SelectedFacts.reset();
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, OpenDialogStartFolder(LastChosenFolder));
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;
  LastChosenFolder = QFileInfo(chosen.first()).absolutePath();
  Core->Runner.StartSample(VideoItem{chosen.first(), Settings}, CurrentPlanContext(), std::nullopt);
}

void MainWindow::AnalyseFile(const QString& file) {
  const int index = IndexOfVideoFile(file);
  FileSettings settings = Settings;
  if (index >= 0) settings.Cut = List.At(index).Settings.Cut;
  FileListPanel->ShowBusy(true);
  Core->Runner.Analyse(VideoItem{file, settings}, CurrentPlanContext());
}

void MainWindow::ShowAnalysis(const JobPlan& plan, const MediaFacts& facts, bool logSaved, bool latest) {
  if (!latest) return;
  FileListPanel->ShowBusy(false);
  SelectedFile = plan.File;
  SelectedFacts = facts;
  SelectedLengthSeconds = plan.Source.LengthSeconds;
  ShowSource(plan, logSaved);
  switch (std::exchange(ThenDo, AfterAnalysis::Nothing)) {
    case AfterAnalysis::OpenCutWindow:
      OpenCutWindow();
      break;
    case AfterAnalysis::MakeSample:
      if (!Core->Runner.IsBusy()) StartSampleOfSelected();
      break;
    case AfterAnalysis::Nothing:
      break;
  }
}

void MainWindow::ShowSource(const JobPlan& plan, bool logSaved) {
  SettingsView->ShowSourceBitrates(plan.Source.StreamBitrate, plan.Source.BitrateText);
  // A failed save of the log ends a refusal before the panel changes.
  if (plan.Source.Refused()) {
    if (logSaved) SettingsView->DisableWidths();
  } else if (!WidthChosen) {
    FillResizeChoices(plan.Source.Width);
  }
}

void MainWindow::FillResizeChoices(int width) { SettingsView->ShowWidths(SpanelText(9), ResizeWidthChoices(width)); }

// The end of one run: the cut window and the width choices reset; after a
// sample or a batch's only file the window comes back and the folder opens.
// A file of a batch of several ends quietly: the batch's end brings the
// window back, and its summary offers the folders.
void MainWindow::FinishRun(const QString&, const QString& folder, bool logSaved) {
  const bool quietly = Core->Runner.BatchFileCount() > 1;
  if (!quietly) showNormal();
  ConvertBtn->setEnabled(true);
  SelectedFile.clear();
  SelectedFacts.reset();
  if (CutWindow) CutWindow->Clear();
  if (logSaved) {
    FileListPanel->SetAddingEnabled(true);
    SettingsView->ShowWidths(SpanelText(9), {});
    if (!quietly) Ui->OpenLocation(folder);
  }
  emit RunFinished();
}

// A batch is over, whether its files ended, were skipped or it was stopped:
// the window is back, converted lines leave the list, the panel shows the
// person's settings again.
void MainWindow::FinishBatch() {
  showNormal();
  ConvertBtn->setEnabled(true);
  ConvertingPercents.clear();
  ShowBatchPaused(false);
  ShowBatchProgress(std::nullopt);
  Ui->KeepAwake(false);
  FileListPanel->ChangeQuietly([this] { List.EndBatch(); });
  SettingsView->Show(Settings);
  RefreshFileList();
}

// A batch of several files ends with its summary in the status window; a
// lone file says it all by its own end (its folder opened, or its run's
// errors shown), unless it failed before any run: then the summary says why.
// The desktop is told in every case. Nothing is opened unasked: the summary
// and the notification offer the output folders.
void MainWindow::ReportBatchEnd() {
  const BatchTally tally = std::exchange(Core->Tally, BatchTally());
  if (tally.Files() == 0) return;
  EndFolders = tally.Folders;
  const QString openCaption = OpenFolderCaption(static_cast<int>(tally.Folders.size()));
  const auto open = [window = QPointer<MainWindow>(this), folders = tally.Folders] {
    if (window) window->OpenFolders(folders);
  };
  Ui->Notify(BatchSummaryText(tally), OutputFoldersText(tally.Folders), NotificationAction{openCaption, open});
  if (tally.Files() < 2 && (tally.Failed == 0 || RunErrorsShown)) return;
  Status->ShowSummary(BatchEndText(tally), openCaption);
}

void MainWindow::OpenFolders(const QStringList& folders) {
  for (const QString& folder : folders) Ui->OpenLocation(folder);
}

// Closing the window ends the program, also during a conversion. A person's
// close is a Stop: the encoder is ended, the file it was writing removed, the
// stop logged and the queue file removed. A request to end the program (a
// logout) keeps the batch's list for the next start. The window's place is
// kept for the next start.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!EndRequested) {
    Core->Stop();
  } else if (Core->Runner.IsBusy()) {
    Log(TimeOfDay() + QStringLiteral(": Ended by a request to end the program; the files left are kept for the next start."));
    Core->Runner.Abort();
    SaveLog();
  }
  StorePlace();
  Status->hide();
  event->accept();
  QApplication::quit();
}
