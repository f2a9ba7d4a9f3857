#pragma once
// The small window that stands for the encoders' consoles while they run: a
// line for each file converting (its place in the batch, its percent and its
// own Skip), the batch's progress under them, Pause and Stop (every file and
// the batch); then the error of a failed run, or the batch's summary with a
// button that opens its output folders.

#include <QHash>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class StatusWindow : public QWidget {
  Q_OBJECT
 public:
  StatusWindow();

  // A file's run has started: a line of its own under this caption, with
  // an empty bar and its Skip; the window shown.
  void ShowStarted(const QString& file, const QString& caption);
  // A file's percent on its bar, and the batch's progress line under the lines.
  void ShowProgress(const QString& file, double percent, const QString& text);
  // A file's run has ended: its line goes, and the window with the last one.
  void ShowEnded(const QString& file);
  // Whether the batch is paused: the title says so, and Pause offers to go on.
  void ShowPaused(bool paused);
  // Shows the text in the window, which stays until the user closes it.
  void ShowError(const QString& text);
  // The batch is over: its summary stays until the user closes it, with the
  // open button under this caption (none when empty).
  void ShowSummary(const QString& text, const QString& openCaption);

  // The captions of the files' lines, top to bottom.
  QStringList FileCaptions() const;
  QString StatusText() const;
  // The person's buttons, as a click on them.
  void ClickStop();
  void ClickPause();
  void ClickSkip(const QString& file);

 signals:
  // The user asked to end the batch (Stop, or closing the window).
  void StopRequested();
  // The user asked to end one converting file only.
  void SkipRequested(const QString& file);
  // The user asked to pause the batch (true) or to let it go on.
  void PauseRequested(bool pause);
  // The user asked for the summary's output folders.
  void OpenFolderRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct FileLine {
    QString File;
    QWidget* Box = nullptr;
    QLabel* Caption = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* Skip = nullptr;
  };
  FileLine* LineOf(const QString& file);
  FileLine MakeLine();
  // The bars take the last value each file reported.
  void ShowBars();
  static constexpr int kBarMs = 150;
  void StopBtnClick();
  // The title, with the program's name at its end.
  void SetTitle(const QString& title);
  bool Running() const { return !lines_.empty(); }
  // A file converts, or the batch waits paused: Stop and closing end it.
  bool Busy() const { return Running() || paused_; }

  QVBoxLayout* linesLayout_ = nullptr;
  std::vector<FileLine> lines_;  // in the order the files started
  std::vector<FileLine> spare_;  // hidden, of files that ended
  QHash<QString, int> barValues_;  // not shown yet, by file
  QTimer barTimer_;
  QLabel* statusLbl_ = nullptr;
  QPushButton* pauseBtn_ = nullptr;
  QPushButton* stopBtn_ = nullptr;
  QPushButton* openFolderBtn_ = nullptr;
  bool paused_ = false;
};
