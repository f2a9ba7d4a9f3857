/*
 * Lays out the cut window at fixed pixel positions and keeps the picture, slider and time of each
 * end in step. The time edits hold the values that count: a moved slider writes its seconds into
 * its edit, a changed text moves the slider, either one asks the frame reader for a picture, and
 * OK reads the edits alone. Frames arrive later and find their end by ticket number. ShowRange
 * starts work on a file and Clear ends it; while File is empty, no frame is requested and OK
 * closes the window without emitting a range.
 */
#include "app/CutDialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <tuple>
#include <utility>

#include "app/HintPause.h"
#include "app/WindowPictures.h"
#include "app/widgets/TimeEdit.h"
#include "i18n/NamedTexts.h"
#include "queue/FileCaption.h"

namespace {

constexpr int kCaptionTop = 296;

// Sized in pixels rather than points, as the widgets around the text have fixed pixel sizes.
QFont PixelFont(QFont font, int pixels, bool bold = false) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A slightly narrower face, so a full "00:00:00" fits the narrow time edits
// with a common desktop font, whose digits are wider than Tahoma's.
QFont TimeFont(const QFont& base) {
  QFont font = PixelFont(base, 13);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

// Labels draw with WindowText and push buttons with ButtonText, so setting both serves either
// kind.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

}  // namespace

CutDialog::CutDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(520, 318);
  const QFont base = font();

  // The background picture: a dark plate the white texts stand on.
  CutPanelImg = new SvgPicture(QStringLiteral("cut-panel"), this);
  // Created before the other children, so they are stacked above it.
  CutPanelImg->setGeometry(0, 0, 520, 318);

  SelFileLabel = new QLabel(QStringLiteral("No file selected"), this);
  SelFileLabel->setGeometry(3, 5, 514, 36);
  SelFileLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  SelFileLabel->setWordWrap(true);
  SelFileLabel->setFont(PixelFont(base, 13));
  SetTextColour(SelFileLabel, Qt::white);

  // Each end: its picture, its slider under it, its time under that.
  const QSize picture = PictureSize();
  // With pictures 240 wide, the right column starts at 520 - 12 - 240 = 268, 16 pixels after the
  // left one ends at 252.
  const int left = 12, right = 520 - 12 - picture.width();
  StartPicture = new QLabel(this);
  StopPicture = new QLabel(this);
  StartSlider = new QSlider(Qt::Horizontal, this);
  StopSlider = new QSlider(Qt::Horizontal, this);
  StartEdit = new TimeEdit(this);
  StopEdit = new TimeEdit(this);
  for (auto [x, image, slider, edit] : {std::tuple{left, StartPicture, StartSlider, StartEdit},
                                        std::tuple{right, StopPicture, StopSlider, StopEdit}}) {
    image->setGeometry(x, 44, picture.width(), picture.height());
    image->setAlignment(Qt::AlignCenter);
    image->setWordWrap(true);
    // Without this a label does not paint its own background, and the Window colour below would
    // not show.
    image->setAutoFillBackground(true);
    QPalette palette = image->palette();
    palette.setColor(QPalette::Window, QColor(24, 24, 24));
    palette.setColor(QPalette::WindowText, QColor(200, 200, 200));
    image->setPalette(palette);
    image->setFont(PixelFont(base, 12));
    slider->setGeometry(x, 184, picture.width(), 20);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setRange(0, 0);
    // Centred under the picture: (240 - 59) / 2 is 90, so the left edit starts at 102 and the
    // right one at 358.
    edit->setGeometry(x + (picture.width() - 59) / 2, 210, 59, 24);
    edit->setFont(TimeFont(base));
  }
  RangeDash = new QLabel(QStringLiteral("-"), this);
  RangeDash->move(256, 214);
  RangeDash->setFont(PixelFont(base, 13, true));
  SetTextColour(RangeDash, Qt::white);
  // The ends must be filled before ConnectEnd, whose handlers keep a reference to them; as members
  // they last as long as the window. Each has its own channel number for its requests.
  Start = End{StartPicture, StartSlider, StartEdit, 1};
  Stop = End{StopPicture, StopSlider, StopEdit, 2};

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setGeometry(214, 244, 91, 25);
  OkBtn->setFont(PixelFont(base, 13));
  SetTextColour(OkBtn, Qt::black);
  // Return is OK; Escape closes the window as its close button does, storing nothing.
  OkBtn->setDefault(true);

  RangeRefusedLbl = new QLabel(this);
  RangeRefusedLbl->setGeometry(3, 272, 514, 18);
  RangeRefusedLbl->setAlignment(Qt::AlignCenter);
  RangeRefusedLbl->setFont(PixelFont(base, 12, true));
  SetTextColour(RangeRefusedLbl, QColor(255, 214, 92));

  CutPanelCapLbl = new QLabel(QStringLiteral("Set start and end time"), this);
  CutPanelCapLbl->setGeometry(0, kCaptionTop, 147, 16);
  CutPanelCapLbl->setAlignment(Qt::AlignCenter);
  CutPanelCapLbl->setFont(PixelFont(base, 13, true));
  SetTextColour(CutPanelCapLbl, Qt::white);
  setAccessibleName(CutPanelCapLbl->text());

  connect(OkBtn, &QPushButton::clicked, this, &CutDialog::OkBtnClick);
  for (TimeEdit* edit : {StartEdit, StopEdit}) connect(edit, &QLineEdit::textChanged, RangeRefusedLbl, &QLabel::clear);
  ConnectEnd(Start);
  ConnectEnd(Stop);
  NameEnds();
  connect(&Frames, &FrameReader::FrameRead, this, &CutDialog::ShowFrame);
  // Start to end, one side after the other; the order of creation would visit both sliders before
  // the times.
  setTabOrder(StartSlider, StartEdit);
  setTabOrder(StartEdit, StopSlider);
  setTabOrder(StopSlider, StopEdit);
  setTabOrder(StopEdit, OkBtn);
  SetHintPause(this);
}

void CutDialog::ConnectEnd(End& end) {
  // A slider moved by the person sets its time, to the second; a time typed
  // moves its slider. Either way the picture follows.
  connect(end.Slider, &QSlider::valueChanged, this, [this, &end](int seconds) {
    if (end.Edit->Seconds() != seconds) end.Edit->SetSeconds(seconds);
    AskPicture(end, seconds);
  });
  connect(end.Edit, &QLineEdit::textChanged, this, [this, &end] { Follow(end); });
}

void CutDialog::Follow(End& end) {
  if (File.isEmpty()) return;
  const int seconds = end.Edit->Seconds();
  {
    // A time past the end is clamped by the slider. Unblocked, the slider would write that back
    // over the typing: with a length of 90, a typed 120 would turn into 90. Only the picture is
    // limited to 90 here; a length of 0 sets no limit.
    const QSignalBlocker quiet(end.Slider);
    end.Slider->setValue(seconds);
  }
  AskPicture(end, LengthSeconds > 0 ? std::min(seconds, LengthSeconds) : seconds);
}

void CutDialog::AskPicture(End& end, int seconds) {
  // One move can arrive here twice, from the slider and from the text it changed; the second call
  // finds the same second and stops.
  if (File.isEmpty() || seconds == end.AskedSeconds) return;
  end.AskedSeconds = seconds;
  end.Ticket = ++ticket_;
  Frames.Request(end.Ticket, File, seconds, PictureSize(), end.Channel);
}

void CutDialog::ShowFrame(int ticket, const VideoFrame& frame) {
  for (End* end : {&Start, &Stop}) {
    // A frame whose ticket is no longer its end's latest is dropped, so a slow answer cannot
    // replace a newer picture.
    if (ticket != end->Ticket) continue;
    if (frame.Picture.isNull())
      ShowPlaceholder(end->Picture, frame.Problem);
    else
      end->Picture->setPixmap(QPixmap::fromImage(frame.Picture));
  }
}

void CutDialog::ShowPlaceholder(QLabel* picture, const QString& text) {
  // The frame goes first, so that an empty text leaves the plate blank.
  picture->setPixmap(QPixmap());
  picture->setText(text);
}

void CutDialog::NameEnds() {
  for (auto [name, end] : {std::pair{NamedText("cut.start-picture"), &Start}, std::pair{NamedText("cut.stop-picture"), &Stop}})
    for (QWidget* control : std::initializer_list<QWidget*>{end->Picture, end->Slider, end->Edit})
      control->setAccessibleName(name);
}

void CutDialog::SetCaption(const QString& caption) {
  CutPanelCapLbl->setText(caption);
  // The window has no title of its own: a screen reader names it by its caption.
  setAccessibleName(caption);
  CentreCaption();
}

void CutDialog::Clear() {
  // Emptied before the edits and sliders are reset, so their change handlers request no frame.
  File.clear();
  SelFileLabel->clear();
  StartEdit->SetText(TimeEdit::EmptyText());
  StopEdit->SetText(TimeEdit::EmptyText());
  RangeRefusedLbl->clear();
  Frames.Cancel();
  for (End* end : {&Start, &Stop}) {
    // Tickets count from 1 and are not restarted, so a late frame of the previous file matches
    // neither end.
    end->Ticket = 0;
    // No time is -1, so the next file's picture at second 0 is not taken for a repeat.
    end->AskedSeconds = -1;
    end->Slider->setRange(0, 0);
    ShowPlaceholder(end->Picture, QString());
  }
}

void CutDialog::CentreCaption() {
  // The label is as wide as its caption, which the language may change.
  CutPanelCapLbl->adjustSize();
  // A caption 147 wide goes to 260 - 73 = 187; its height in the window stays.
  CutPanelCapLbl->move(width() / 2 - CutPanelCapLbl->width() / 2, CutPanelCapLbl->y());
}

void CutDialog::ShowRange(const QString& file, const std::optional<CutRange>& range, int lengthSeconds) {
  Clear();
  // File and length are set before the times, because Follow needs both.
  File = file;
  LengthSeconds = lengthSeconds;
  SelFileLabel->setText(SelectedFileCaption(file));
  for (End* end : {&Start, &Stop}) {
    const QSignalBlocker quiet(end->Slider);
    end->Slider->setRange(0, std::max(0, lengthSeconds));
  }
  StartEdit->SetSeconds(range ? range->StartSeconds : 0);
  StopEdit->SetSeconds(range ? range->StopSeconds : lengthSeconds);
  // Shown as the same time typed would be, also when the text did not change.
  Follow(Start);
  Follow(Stop);
}

// The range goes to the item of this file only; a range that is the whole
// file is none.
void CutDialog::OkBtnClick() {
  if (!File.isEmpty()) {
    const CutChoice choice = ChooseCut(StartEdit->Seconds(), StopEdit->Seconds(), LengthSeconds);
    if (choice.Refused) {
      const bool startPastEnd = choice.Why == CutRefusal::StartNotBeforeEnd;
      // The message stays until either time is edited, and the focus goes to the time that was
      // refused.
      RangeRefusedLbl->setText(startPastEnd ? NamedText("cut.start-after-end") : NamedText("cut.stop-before-start"));
      (startPastEnd ? StartEdit : StopEdit)->setFocus();
      return;
    }
    emit RangeChosen(File, choice.Range);
  }
  accept();
}
