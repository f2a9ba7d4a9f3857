#pragma once
// The small window that stands for the encoder's console while it runs: the
// progress the encoder reports, Stop (this file and the batch) and Skip
// (this file only), and the error of a failed run.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class StatusWindow : public QWidget {
  Q_OBJECT
 public:
  StatusWindow();

  // A run has started: an empty bar, the Stop button, the window shown.
  void ShowStarted();
  // The running file's percent on the bar, and the progress line under it.
  void ShowProgress(double percent, const QString& text);
  // The run has ended: the window goes away.
  void ShowEnded();
  // Shows the text in the window, which stays until the user closes it.
  void ShowError(const QString& text);

  // The batch line above the bar: which file of how many.
  void ShowBatch(const QString& text);

  QLabel* BatchLbl = nullptr;
  QProgressBar* Bar = nullptr;
  QLabel* StatusLbl = nullptr;
  QPushButton* SkipBtn = nullptr;
  QPushButton* StopBtn = nullptr;

 signals:
  // The user asked to end the batch (Stop, or closing the window).
  void StopRequested();
  // The user asked to end the running file only.
  void SkipRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StopBtnClick();
  bool Running = false;
};
