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
  void OkBtnClick();
  // Centres the caption label horizontally in the window.
  void CentreCaption();

  QLabel* CutPanelImg = nullptr;
  QLabel* SelFileLabel = nullptr;
  TimeEdit* StartEdit = nullptr;
  QLabel* Label8 = nullptr;
  TimeEdit* StopEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QLabel* CutPanelCapLbl = nullptr;

 private:
  // Keeps the edits' range in the item of the file the window was opened
  // for, or clears it there when the range is the whole file.
  void StoreCutRange();

  TForm1* Main;
};
