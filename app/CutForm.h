#pragma once
// The cut window: a start and an end time for the file double-clicked in the
// conversion list.

#include <QDialog>

class QLabel;
class QPushButton;
class TimeEdit;
class TForm1;

class TCutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TCutWindow(TForm1* mainWindow, QWidget* parent = nullptr);

  void FormCreate();
  // Shows the file's range: its own, or the whole file (from "00:00:00" to
  // its length).
  void ShowRange(const QString& file, const QString& start, const QString& stop, const QString& videoLength);
  void OkBtnClick();
  // Centres the caption label horizontally in the window.
  void CentreCaption();

  QLabel* CutPanelImg = nullptr;
  QLabel* SelFileLabel = nullptr;
  TimeEdit* StartEdit = nullptr;
  QLabel* RangeDash = nullptr;  // between the two times
  TimeEdit* StopEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QLabel* CutPanelCapLbl = nullptr;

 private:
  TForm1* Main;
  QString File;         // the file the window was opened for
  QString VideoLength;  // its length, "hh:mm:ss"
};
