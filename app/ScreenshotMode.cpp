#include "app/ScreenshotMode.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "app/CutDialog.h"
#include "app/StatusWindow.h"
#include "app/MainWindow.h"
#include "app/panels/SettingsPanel.h"
#include "encode/BatchProgress.h"
#include "encode/BatchRunner.h"
#include "encode/EncoderProgress.h"
#include "encode/FailureReasons.h"

namespace {

QString Folder() { return qEnvironmentVariable("QV_SCREENSHOT"); }

// A short fixed folder, so the listed paths are the same on every run.
const QString kVideosDir = QStringLiteral("/tmp/Videos");
const QStringList kVideoNames{QStringLiteral("Holiday 2026.mkv"), QStringLiteral("Birthday party.mp4"),
                              QStringLiteral("Concert in the park.avi"), QStringLiteral("Garden timelapse.mov"),
                              QStringLiteral("First steps.m4v")};

bool Save(QWidget* window, const QString& name) {
  QApplication::processEvents();
  const QString path = QDir(Folder()).filePath(name);
  const bool saved = window->grab().save(path);
  if (!saved) qWarning("Cannot write %s", qPrintable(path));
  return saved;
}

// Runs a slide to its end, tick by tick.
void Slide(QTimer& timer, MainWindow& form, void (MainWindow::*tick)()) {
  while (timer.isActive()) (form.*tick)();
}

// Empty files with a video's name, which the list accepts as the user's
// files; a file of that name that was there before is kept as it is.
class SampleVideos {
 public:
  SampleVideos() {
    QDir().mkpath(kVideosDir);
    // Sizes as a camera's files have them, taking no room on the disk.
    const qint64 sizes[] = {0, 48'200'000, 350'000'000, 734'000'000, 1'930'000'000};
    for (int i = 0; i < kVideoNames.size(); ++i) {
      QFile file(QDir(kVideosDir).filePath(kVideoNames.at(i)));
      if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
      file.resize(sizes[i]);
      created_ << file.fileName();
    }
  }
  // An output of the source, of this size, removed with the samples.
  QString Output(const QString& source, qint64 bytes) {
    QFile file(QDir(kVideosDir).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(" (converted).mkv")));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      file.resize(bytes);
      created_ << file.fileName();
    }
    return file.fileName();
  }
  ~SampleVideos() {
    for (const QString& path : created_) QFile::remove(path);
    QDir().rmdir(kVideosDir);  // only when nothing else is in it
  }
  QStringList Paths() const {
    QStringList paths;
    for (const QString& name : kVideoNames) paths << QDir(kVideosDir).filePath(name);
    return paths;
  }

 private:
  QStringList created_;
};

// A batch of the listed files as the runner reports it, with no encoder:
// the window shows it through its own handlers of the runner's signals.
// The first file is done, the second failed, the third skipped and the
// fourth converting; the fifth waits.
// A converted file's run as the runner plans it: its output, for the sizes.
void PlanRun(MainWindow& form, SampleVideos& videos, int index, qint64 outputBytes) {
  JobPlan plan;
  plan.File = form.VideoAt(index).FileName;
  plan.OutputPath = videos.Output(plan.File, outputBytes);
  emit form.Runner().Planned(plan);
}

void PlayBatchToHalfway(MainWindow& form, SampleVideos& videos) {
  BatchRunner& runner = form.Runner();
  // Every line waits, as the convert button leaves them.
  for (int i = 0; i < form.VideoCount(); ++i) form.ShowFileState(form.VideoAt(i).FileName, LineState::Waiting);
  const FileOutcome outcomes[] = {FileOutcome::Converted, FileOutcome::Failed, FileOutcome::Skipped};
  const QString reasons[] = {QString(), FailureText(Failure::NotAVideo), QString()};
  for (int i = 0; i < 3; ++i) {
    emit runner.FileStarting(i, form.VideoAt(i));
    if (outcomes[i] == FileOutcome::Converted) PlanRun(form, videos, i, 1'100'000);
    emit runner.FileEnded(form.VideoAt(i).FileName, outcomes[i], reasons[i]);
  }
  emit runner.FileStarting(3, form.VideoAt(3));
  const BatchPosition fourth{4, 5, kVideoNames.at(3), form.VideoAt(3).FileName};
  emit runner.EncoderStarted(fourth);
  // Three files ended, the fourth converting, the fifth waiting; lengths unknown.
  BatchWork work;
  work.Count = 5;
  work.Ended = 3;
  work.Waiting = 1;
  work.Running = {RunningShare{0, 0.4235, 0}};
  emit runner.Progress(EncoderProgress{1, 1, 42.35}, BatchEstimate{fourth, BatchFractionDone(work), 754});
}

// The rest of that batch: the last two files are converted, and the status
// window sums the batch up.
void PlayBatchToItsEnd(MainWindow& form, SampleVideos& videos) {
  BatchRunner& runner = form.Runner();
  PlanRun(form, videos, 3, 212'000'000);
  emit runner.EncoderEnded(form.VideoAt(3).FileName);
  emit runner.FileEnded(form.VideoAt(3).FileName, FileOutcome::Converted, QString());
  emit runner.FileStarting(4, form.VideoAt(4));
  const BatchPosition fifth{5, 5, kVideoNames.at(4), form.VideoAt(4).FileName};
  emit runner.EncoderStarted(fifth);
  BatchWork work;
  work.Count = 5;
  work.Ended = 4;
  work.Running = {RunningShare{0, 0.999, 0}};
  emit runner.Progress(EncoderProgress{1, 1, 99.9}, BatchEstimate{fifth, BatchFractionDone(work), 0});
  PlanRun(form, videos, 4, 480'000'000);
  emit runner.EncoderEnded(form.VideoAt(4).FileName);
  emit runner.FileEnded(form.VideoAt(4).FileName, FileOutcome::Converted, QString());
  emit runner.BatchEnded();
}

}  // namespace

bool ScreenshotMode::Requested() { return !Folder().isEmpty(); }

bool ScreenshotMode::Run(MainWindow& form, CutDialog& cutWindow) {
  QDir().mkpath(Folder());
  // The pointer away from the centred window, so no button is lit by it.
  if (const QScreen* screen = form.screen()) QCursor::setPos(screen->geometry().bottomRight());
  // The window has the keyboard, as a desktop gives it: its focus mark shows.
  form.activateWindow();
  QElapsedTimer activated;
  activated.start();
  while (!form.isActiveWindow() && activated.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  bool ok = Save(&form, QStringLiteral("window-closed.png"));

  form.SetBtnClick();
  Slide(form.SettingsOpenTimer, form, &MainWindow::SettingsOpenStep);
  // The settings panel's mark: on the container's choice, as Tab leaves it.
  if (const QWidget* format = form.SettingsView->findChild<QWidget*>(QStringLiteral("FormatGroupBox")))
    for (QRadioButton* choice : format->findChildren<QRadioButton*>())
      if (choice->isChecked()) choice->setFocus(Qt::TabFocusReason);
  ok = Save(&form, QStringLiteral("window-settings.png")) && ok;
  form.ConvertBtn->setFocus(Qt::TabFocusReason);

  SampleVideos videos;
  for (const QString& path : videos.Paths()) form.AddVideoFile(path);
  // The first line shows the range its cut window shows below.
  form.StoreCutRange(videos.Paths().first(), CutRange{20, 95});
  form.RefreshFileList();
  form.FileListBtnClick();
  Slide(form.ListOpenTimer, form, &MainWindow::ListOpenStep);
  // The lines' pictures come from another thread once the lines are drawn.
  form.grab();
  QElapsedTimer drawn;
  drawn.start();
  while (drawn.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ok = Save(&form, QStringLiteral("window-list.png")) && ok;

  // The first sample is a real clip of two minutes where the pictures'
  // script made one: its frames stand above the times.
  cutWindow.ShowRange(videos.Paths().first(), CutRange{20, 95}, 120);
  cutWindow.show();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000 &&
         (cutWindow.StartPicture->pixmap().isNull() || cutWindow.StopPicture->pixmap().isNull()) &&
         cutWindow.StartPicture->text().isEmpty())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ok = Save(&cutWindow, QStringLiteral("cut-window.png")) && ok;
  cutWindow.hide();

  PlayBatchToHalfway(form, videos);
  ok = Save(&form, QStringLiteral("window-batch.png")) && ok;
  ok = Save(form.Status.get(), QStringLiteral("status-window.png")) && ok;
  PlayBatchToItsEnd(form, videos);
  ok = Save(form.Status.get(), QStringLiteral("status-window-summary.png")) && ok;
  form.Status->hide();
  return ok;
}
