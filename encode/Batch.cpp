#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/Platform.h"
#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "encode/EncoderProcess.h"
#include "encode/OutputCheck.h"
#include "queue/CutForm.h"
#include "queue/ItemSettings.h"
#include "queue/VideoItem.h"

// The batch runner: converts the list one file after another, and the end of
// every encoder run.

namespace {
constexpr int kPollIntervalMs = 5000;
// Exit code of a wait that ended because a run finished or the poll interval
// passed; any other code means the application is quitting.
constexpr int kWaitWoken = 1;
const QString kRunSeparator = QStringLiteral("------------------------------");
}  // namespace

void TForm1::ConvertBtnClick() {
  if (VideoFilesList.empty()) OpenVideoFiles();
  if (!VideoFilesList.empty()) ConvertAll();
}

int TForm1::IndexOfVideoFile(const QString& fileName) const {
  for (size_t i = 0; i < VideoFilesList.size(); ++i)
    if (VideoFilesList.at(i)->FileName == fileName) return static_cast<int>(i);
  return -1;
}

void TForm1::ConvertAll() {
  // Files added while a batch runs wait for the next batch.
  if (BatchRunning) return;
  BatchRunning = true;
  const QPointer<TForm1> self(this);
  showMinimized();
  Job.AnalyseOnly = 0;
  Job.SampleMode = 0;
  LogSaveFailed = false;

  // The batch converts the files listed now; a file deleted while the batch
  // waits is skipped.
  QStringList files;
  for (const auto& item : VideoFilesList) files << item->FileName;
  // Their durations give the status window its estimate for the batch.
  QList<double> durations;
  for (const QString& file : files) durations << std::max(0.0, MediaDurationSeconds(file));

  // The next file is not probed while an encoder runs, ours or another one.
  // False when the batch must end: the window is going away or the log
  // cannot be saved.
  const auto waitForEncoders = [&] {
    do WaitForConverter();
    while (self && Job.ConverterRunning && !Closing);
    return self && !Closing && !LogSaveFailed;
  };

  bool lastLaunched = false;
  for (int position = 0; position < files.size(); ++position) {
    const QString& file = files.at(position);
    const int index = IndexOfVideoFile(file);
    if (index < 0) continue;
    BatchPosition at{position + 1, static_cast<int>(files.size()), QFileInfo(file).fileName(), durations.at(position), 0};
    for (int later = position + 1; later < files.size(); ++later) at.LaterSeconds += durations.at(later);
    cp->SetBatchPosition(at);
    TData& item = VideoItem(index);
    Job.CurrentIndex = index;
    Log(QStringLiteral(" Data: ") + ItemSettingsSummary(item));
    Job.CurrentFile = item.FileName;
    ApplyItemSettings(item);
    Log(QStringLiteral(" File(") + QString::number(index) + QStringLiteral(") name: ") + Job.CurrentFile);
    if (item.AlwaysMakeASample) {
      Log(QStringLiteral(" Sample too: yes."));
      Job.SampleMode = 1;
    } else {
      Job.SampleMode = 0;
    }
    Job.CutRangeStart = item.CutStart;
    Job.CutRangeStop = item.CutStop;
    Job.JobCancelled = 0;
    ProbeCurrentFile();
    AwaitingTermination = cp->IsRunning();
    lastLaunched = AwaitingTermination;
    QCoreApplication::processEvents();
    if (!waitForEncoders()) break;
  }
  if (!self) return;
  cp->SetBatchPosition(BatchPosition());
  if (!lastLaunched && !Closing) FinishWithoutRun();
  BatchRunning = false;
}

void TForm1::WaitForConverter() {
  const bool running = AwaitingTermination || Platform::IsProcessRunning(Platform::EncoderExecutableName());
  if (!running) {
    Job.ConverterRunning = 0;
    return;
  }
  // Wait without blocking the window: until our run's end has been handled or
  // the poll interval has passed.
  QEventLoop wait;
  QTimer::singleShot(kPollIntervalMs, &wait, [&wait] { wait.exit(kWaitWoken); });
  connect(this, &TForm1::RunFinished, &wait, [&wait] { wait.exit(kWaitWoken); });
  if (wait.exec() != kWaitWoken) Closing = true;
  Job.ConverterRunning = 1;
}

void TForm1::MakeSampleBtnClick() {
  Job.SampleMode = 1;
  Job.AnalyseOnly = 0;
  Log(TimeOfDay() + QStringLiteral(": RUN a sample."));
  if (!Job.CurrentFile.isEmpty()) {
    BuildOutputAndFilterArgs();
    StartConversion();
  } else {
    ProbeSelectedFile();
  }
  AwaitingTermination = cp->IsRunning();
}

void TForm1::ProbeSelectedFile() {
  if (Job.ListUsed != 1) Log(TimeOfDay() + QStringLiteral(": Get MediaInfo..."));
  Job.JobCancelled = 0;
  Job.CurrentFile.clear();
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, InitialDir);
  if (chosen.isEmpty()) return;
  Job.CurrentFile = chosen.first();
  if (!Job.CurrentFile.isEmpty()) ProbeCurrentFile();
}

void TForm1::cpTerminate(int exitCode, bool crashed) {
  AwaitingTermination = false;
  const QString folder = Job.SourceBase;
  // A failed run is reported, not passed off as a finished one: in the log
  // (with a leading blank) and in the status window.
  QStringList errors;
  if (crashed || exitCode != 0)
    errors << (crashed ? QStringLiteral("ERROR: the encoder crashed (exit code %1).").arg(exitCode)
                       : QStringLiteral("ERROR: the encoder ended with exit code %1.").arg(exitCode));
  if (Job.SampleMode == 0) {
    const QString output = Job.OutputBase + QLatin1Char('.') + Job.OutputFormat;
    const double expected = ExpectedOutputSeconds(Job.VideoLength, Job.StartAtArg, Job.StopAtArg);
    if (!OutputLooksComplete(MediaDurationSeconds(output), expected))
      errors << QStringLiteral("ERROR: the output is incomplete.");
  }
  for (const QString& error : errors) Log(QLatin1Char(' ') + error);
  if (!errors.isEmpty()) cp->ShowError(errors.join(QLatin1Char('\n')));
  if (Job.SampleMode == 1) {
    Job.SampleMode = 0;
    Job.AnalyseOnly = 0;
    Job.StartAtArg.clear();
    Job.StopAtArg.clear();
    Log(TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
    Log(kRunSeparator);
    Log(kRunSeparator);
    if (SaveLog()) {
      if (AlwaysMakeASampleBox->isChecked()) {
        // The full conversion of the same file follows the sample, with the
        // file's own cut range.
        const int index = IndexOfVideoFile(Job.CurrentFile);
        if (index >= 0) {
          Job.CutRangeStart = VideoItem(index).CutStart;
          Job.CutRangeStop = VideoItem(index).CutStop;
        }
        Job.JobCancelled = 0;
        ProbeCurrentFile();
        AwaitingTermination = cp->IsRunning();
      } else {
        FinishRun(folder);
      }
    }
  } else {
    FinishRun(folder);
  }
  update();
  emit RunFinished();
}

void TForm1::FinishRun(const QString& folder) {
  showNormal();
  ConvertBtn->setEnabled(true);
  Job.CurrentFile.clear();
  if (CutWindow) {
    CutWindow->SelFileLabel->clear();
    CutWindow->StartEdit->SetText(TimeEdit::EmptyText());
    CutWindow->StopEdit->SetText(TimeEdit::EmptyText());
  }
  Log(TimeOfDay() + QStringLiteral(": CONVERT FINISHED."));
  Log(kRunSeparator);
  Log(kRunSeparator);
  if (!SaveLog()) return;
  AddFileBtn->setEnabled(true);
  RefreshFileList();
  ResizeBox->clear();
  ResizeBox->addItem(SpanelText(9));
  ResizeBox->SetItemIndex(0);
  if (Job.CurrentIndex == VideoCount() - 1) ClearVideoList();
  Ui->OpenLocation(folder);
}

void TForm1::FinishWithoutRun() {
  showNormal();
  ConvertBtn->setEnabled(true);
  if (Job.CurrentIndex == VideoCount() - 1) ClearVideoList();
  RefreshFileList();
}
