#pragma once
// The cut window: a start and an end time for the file double-clicked in the
// conversion list.

#include <QDialog>
#include <optional>

#include "model/FileSettings.h"

class QLabel;
class QPushButton;
class TimeEdit;

class CutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CutDialog(QWidget* parent = nullptr);

  // The caption under the times, in the interface language.
  void SetCaption(const QString& caption);
  // Shows the file's range: its own, or the whole file (from 0 to its
  // length).
  void ShowRange(const QString& file, const std::optional<CutRange>& range, int lengthSeconds);
  // Emits the range chosen and closes; a start at or after the file's end,
  // or a stop that is not after the start, is refused with a message, and
  // the window stays open.
  void OkBtnClick();
  // No file: the label says so and the times are empty.
  void Clear();

 signals:
  // OK for the file the window was opened for: its range, or none for the
  // whole file.
  void RangeChosen(const QString& file, const std::optional<CutRange>& range);

 public:
  // Centres the caption label horizontally in the window.
  void CentreCaption();

  QLabel* CutPanelImg = nullptr;
  QLabel* SelFileLabel = nullptr;
  TimeEdit* StartEdit = nullptr;
  QLabel* RangeDash = nullptr;  // between the two times
  TimeEdit* StopEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QLabel* CutPanelCapLbl = nullptr;
  QLabel* RangeRefusedLbl = nullptr;  // why OK did not take the range

 private:
  QString File;           // the file the window was opened for
  int LengthSeconds = 0;  // its length
};
