#pragma once
// The cut window: a start and an end time for the file double-clicked in the
// conversion list, each chosen by its picture: the frame at the time above
// it, and a slider over the file's length that moves with the time typed.

#include <QDialog>
#include <optional>

#include "model/FileSettings.h"
#include "probe/FrameReader.h"

class QLabel;
class QPushButton;
class QSlider;
class TimeEdit;

class CutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CutDialog(QWidget* parent = nullptr);

  // The caption under the times, in the interface language.
  void SetCaption(const QString& caption);
  // The names a screen reader gives each end's picture, slider and time, in
  // the interface language.
  void NameEnds();
  // Shows the file's range: its own, or the whole file (from 0 to its
  // length).
  void ShowRange(const QString& file, const std::optional<CutRange>& range, int lengthSeconds);
  // Emits the range chosen and closes; a start at or after the file's end,
  // or a stop that is not after the start, is refused with a message, and
  // the window stays open.
  void OkBtnClick();
  // No file: the label says so and the times are empty.
  void Clear();

  // The size a frame is shown at.
  static QSize PictureSize() { return QSize(240, 135); }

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
  // The frames at the start and the stop, and the sliders that choose them.
  QLabel* StartPicture = nullptr;
  QLabel* StopPicture = nullptr;
  QSlider* StartSlider = nullptr;
  QSlider* StopSlider = nullptr;

 private:
  // One end of the range: its picture, slider and time, and the frame
  // asked for last (the reader's channel is the end's own, so a slider
  // moving fast asks for its latest place only).
  struct End {
    QLabel* Picture;
    QSlider* Slider;
    TimeEdit* Edit;
    int Channel;
    int Ticket = 0;
    int AskedSeconds = -1;
  };
  void ConnectEnd(End& end);
  // The slider and the picture follow the time shown.
  void Follow(End& end);
  void AskPicture(End& end, int seconds);
  void ShowFrame(int ticket, const VideoFrame& frame);
  void ShowPlaceholder(QLabel* picture, const QString& text);

  QString File;           // the file the window was opened for
  int LengthSeconds = 0;  // its length
  End Start{}, Stop{};
  FrameReader Frames;
  int ticket_ = 0;
};
