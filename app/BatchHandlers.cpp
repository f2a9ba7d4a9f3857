#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <utility>

#include "app/BatchSummary.h"
#include "app/CutForm.h"
#include "app/ListLines.h"
#include "app/Platform.h"
#include "app/QueueKeeper.h"
#include "app/StatusWindow.h"
#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "encode/BatchRunner.h"
#include "probe/ResizeChoices.h"
#include "queue/StartFolder.h"

// The window's side of conversions: what it hands the batch runner, and what
// it shows of the runner's progress.

namespace {

LineState LineStateOf(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      return LineState::Done;
    case FileOutcome::Failed:
      return LineState::Failed;
    case FileOutcome::Skipped:
      return LineState::Skipped;
  }
  return LineState::Listed;
}

}  // namespace

PlanContext TForm1::CurrentPlanContext() const {
  PlanContext context;
  context.ListUsed = ListUsed;
  context.WidthChosen = WidthChosen;
  context.OriginalText = SpanelText(9);
  context.ProgramName = Platform::EncoderExecutableName();
  context.PresetFile = Platform::PresetFile(AppDir);
  context.Exists = NameTaken;
  return context;
}

void TForm1::ConnectRunner() {
  BatchRunner* runner = Batch.get();
  connect(runner, &BatchRunner::Message, this, [this](const QString& text) { Ui->ShowMessage(this, text); });
  connect(runner, &BatchRunner::Error, this, [this](const QString& text) { Ui->ShowError(this, text); });
  connect(runner, &BatchRunner::FileStarting, this, [this](int, const VideoItem& item) {
    LastBatchFile = item.FileName;
    ConvertingFile = item.FileName;
    ConvertingPercent = -1;
    LastRunError.clear();
    ShowFileState(item.FileName, LineState::Converting);
    ShowOnPanel(item.Settings);
  });
  connect(runner, &BatchRunner::AnalysisReady, this, &TForm1::ShowAnalysis);
  connect(runner, &BatchRunner::SourceRead, this, [this](const JobPlan& plan) { ShowSource(plan, true); });
  connect(runner, &BatchRunner::Planned, this, [this](const JobPlan& plan) {
    // Shown as the run decided them; the spin's own handler stores its value.
    for (int value : plan.SpinWrites) VBitrateSpin->setValue(value);
    VideoBitrateArg = plan.Fragments.VideoBitrateArg;
    if (plan.KeepAllAudioForced) KeepAllAudioBox->setChecked(true);
  });
  connect(runner, &BatchRunner::LaunchRefused, this, [this] {
    ConvertBtn->setEnabled(true);
    SelectedFile.clear();
  });
  connect(runner, &BatchRunner::EncoderStarted, this, [this](const BatchPosition& at) {
    ConvertBtn->setEnabled(false);
    Status->ShowStarted();
    Status->ShowBatch(at.Number > 0 ? BatchStatusText(at, -1) : QString());
  });
  connect(runner, &BatchRunner::Progress, this, [this](const EncoderProgress& progress, const QString& batchText) {
    Status->ShowProgress(progress);
    if (!batchText.isEmpty()) Status->ShowBatch(batchText);
    const int percent = static_cast<int>(progress.OverallPercent());
    if (ConvertingFile.isEmpty() || percent == ConvertingPercent) return;
    ConvertingPercent = percent;
    ShowFileState(ConvertingFile, LineState::Converting, percent);
  });
  connect(runner, &BatchRunner::EncoderEnded, Status.get(), &StatusWindow::ShowEnded);
  connect(runner, &BatchRunner::RunFailed, Status.get(), &StatusWindow::ShowError);
  connect(runner, &BatchRunner::RunFailed, this, [this](const QString& text) { LastRunError = text; });
  connect(runner, &BatchRunner::FileEnded, this, [this](const QString& file, FileOutcome outcome) {
    Tally.Add(file, outcome);
    if (file == ConvertingFile) ConvertingFile.clear();
    ShowFileState(file, LineStateOf(outcome));
  });
  connect(Status.get(), &StatusWindow::StopRequested, runner, &BatchRunner::StopBatch);
  connect(Status.get(), &StatusWindow::SkipRequested, runner, &BatchRunner::SkipFile);
  connect(runner, &BatchRunner::BatchStopped, this, [this] {
    showNormal();
    ConvertBtn->setEnabled(true);
    RefreshFileList();
    EndBatchStates();
    Tally = BatchTally();
  });
  connect(runner, &BatchRunner::RunEnded, this, &TForm1::FinishRun);
  connect(runner, &BatchRunner::BatchEnded, this, [this](bool lastLaunched) {
    if (!lastLaunched) FinishWithoutRun();
    ReportBatchEnd();
  });
}

void TForm1::ConvertBtnClick() {
  if (Videos.empty()) OpenVideoFiles();
  if (!Videos.empty()) ConvertAll();
}

void TForm1::ConvertAll() {
  // Files added while a batch runs wait for the next batch.
  if (Batch->IsBusy()) return;
  showMinimized();
  KeptQueue->BatchStarting(Videos);
  for (int i = 0; i < lbVideoFiles->count(); ++i) ShowLineState(*lbVideoFiles->item(i), LineState::Waiting);
  Batch->StartBatch(QList<VideoItem>(Videos.begin(), Videos.end()), CurrentPlanContext());
}

void TForm1::MakeSampleBtnClick() {
  Log(TimeOfDay() + QStringLiteral(": RUN a sample."));
  if (Batch->IsBusy()) return;
  if (AnalysisPending()) {
    // The clicked line's sample, as soon as its probe is in.
    ThenDo = AfterAnalysis::MakeSample;
  } else if (!SelectedFile.isEmpty() && SelectedFacts) {
    StartSampleOfSelected();
  } else {
    ProbeSelectedFile();
  }
}

void TForm1::StartSampleOfSelected() {
  const int index = IndexOfVideoFile(SelectedFile);
  FileSettings settings = ReadPanel();
  if (index >= 0) settings.Cut = VideoAt(index).Settings.Cut;
  Batch->StartSample(VideoItem{SelectedFile, settings}, CurrentPlanContext(), SelectedFacts);
}

void TForm1::ProbeSelectedFile() {
  if (!ListUsed) Log(TimeOfDay() + QStringLiteral(": Get MediaInfo..."));
  SelectedFile.clear();
  SelectedFacts.reset();
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, OpenDialogStartFolder(LastChosenFolder));
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;
  LastChosenFolder = QFileInfo(chosen.first()).absolutePath();
  Batch->StartSample(VideoItem{chosen.first(), ReadPanel()}, CurrentPlanContext(), std::nullopt);
}

void TForm1::AnalyseFile(const QString& file) {
  const int index = IndexOfVideoFile(file);
  FileSettings settings = ReadPanel();
  if (index >= 0) settings.Cut = VideoAt(index).Settings.Cut;
  lbVideoFiles->viewport()->setCursor(Qt::BusyCursor);
  Batch->Analyse(VideoItem{file, settings}, CurrentPlanContext());
}

void TForm1::ShowAnalysis(const JobPlan& plan, const MediaFacts& facts, bool logSaved, bool latest) {
  if (!latest) return;
  lbVideoFiles->viewport()->unsetCursor();
  SelectedFile = plan.File;
  SelectedFacts = facts;
  SelectedLength = plan.Source.VideoLength;
  ShowSource(plan, logSaved);
  switch (std::exchange(ThenDo, AfterAnalysis::Nothing)) {
    case AfterAnalysis::OpenCutWindow:
      OpenCutWindow();
      break;
    case AfterAnalysis::MakeSample:
      if (!Batch->IsBusy()) StartSampleOfSelected();
      break;
    case AfterAnalysis::Nothing:
      break;
  }
}

void TForm1::ShowSource(const JobPlan& plan, bool logSaved) {
  StreamBitrate = plan.Source.StreamBitrate;
  VideoBitrateArg = plan.Source.BitrateText;
  // A failed save of the log ends a refusal before the panel changes.
  if (plan.Source.Refused()) {
    if (logSaved) ResizeBox->setEnabled(false);
  } else if (!WidthChosen) {
    FillResizeChoices(plan.Source.Width);
  }
}

void TForm1::FillResizeChoices(int width) {
  ResizeBox->setEnabled(true);
  ResizeBox->clear();
  ResizeBox->addItem(SpanelText(9));
  ResizeBox->addItems(ResizeWidthChoices(width));
  ResizeBox->SetItemIndex(0);
}

void TForm1::FinishRun(const QString& file, const QString& folder, bool logSaved) {
  showNormal();
  ConvertBtn->setEnabled(true);
  SelectedFile.clear();
  SelectedFacts.reset();
  if (CutWindow) {
    CutWindow->SelFileLabel->clear();
    CutWindow->StartEdit->SetText(TimeEdit::EmptyText());
    CutWindow->StopEdit->SetText(TimeEdit::EmptyText());
  }
  if (logSaved) {
    AddFileBtn->setEnabled(true);
    RefreshFileList();
    ResizeBox->clear();
    ResizeBox->addItem(SpanelText(9));
    ResizeBox->SetItemIndex(0);
    if (IndexOfVideoFile(file) == VideoCount() - 1) ClearVideoList();
    Ui->OpenLocation(folder);
  }
  emit RunFinished();
}

void TForm1::FinishWithoutRun() {
  showNormal();
  ConvertBtn->setEnabled(true);
  if (!Videos.empty()) {
    const int last = IndexOfVideoFile(LastBatchFile);
    if (last == VideoCount() - 1) ClearVideoList();
  }
  RefreshFileList();
}

// A batch of several files ends with its tally in the status window, after
// the last file's errors when it failed; a lone file's own end says it all.
void TForm1::ReportBatchEnd() {
  EndBatchStates();
  const BatchTally tally = Tally;
  Tally = BatchTally();
  if (tally.Files() == 0) return;
  const QString summary = BatchSummaryText(tally);
  const QString folder = CommonFolder(tally.Folders);
  Ui->Notify(summary, folder);
  if (tally.Files() < 2) return;
  QString text = summary + QStringLiteral("\nOutput folder: ") + folder;
  if (tally.LastFailed && !LastRunError.isEmpty()) text = LastRunError + QStringLiteral("\n\n") + text;
  Status->ShowBatch(QString());  // the last file's position is over
  Status->ShowError(text);
}

// Closing the window ends the program, also during a conversion: the encoder
// is ended, the file it was writing removed, and no further file starts.
void TForm1::closeEvent(QCloseEvent* event) {
  if (Batch) Batch->Abort();
  Status->hide();
  event->accept();
  QApplication::quit();
}
