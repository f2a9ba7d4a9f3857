#include "app/MainWindow.h"
#include "encode/BatchProgress.h"

// The window's title is what the task bar shows of the minimized window
// while a batch runs, so it carries the batch's progress, as the launcher
// does where the desktop has one.
void MainWindow::ShowBatchProgress(std::optional<double> done) {
  BatchDone = done;
  const QString title = done ? ProgressTitle(*done, Title(), BatchPaused) : Title();
  // Once a whole percent: the encoder reports several times a second.
  if (title == windowTitle()) return;
  setWindowTitle(title);
  Ui->ShowLauncherProgress(done);
}

void MainWindow::ShowBatchPaused(bool paused) {
  BatchPaused = paused;
  ShowBatchProgress(BatchDone);
}
