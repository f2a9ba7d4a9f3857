#include "app/CutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/HintPause.h"
#include "app/WindowPictures.h"
#include "app/widgets/TimeEdit.h"
#include "i18n/NamedTexts.h"
#include "queue/FileCaption.h"

namespace {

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

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

}  // namespace

CutDialog::CutDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(349, 185);
  const QFont base = font();

  // The background picture: a dark plate the white texts stand on.
  CutPanelImg = new SvgPicture(QStringLiteral("cut-panel"), this);
  CutPanelImg->setGeometry(0, 0, 349, 185);

  SelFileLabel = new QLabel(QStringLiteral("No file selected"), this);
  SelFileLabel->setGeometry(3, 5, 343, 36);
  SelFileLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  SelFileLabel->setWordWrap(true);
  SelFileLabel->setFont(PixelFont(base, 13));
  SetTextColour(SelFileLabel, Qt::white);

  StartEdit = new TimeEdit(this);
  StartEdit->setGeometry(100, 53, 59, 24);
  StartEdit->setFont(TimeFont(base));
  RangeDash = new QLabel(QStringLiteral("-"), this);
  RangeDash->move(171, 57);
  RangeDash->setFont(PixelFont(base, 13, true));
  SetTextColour(RangeDash, Qt::white);
  StopEdit = new TimeEdit(this);
  StopEdit->setGeometry(188, 53, 59, 24);
  StopEdit->setFont(TimeFont(base));

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setGeometry(129, 96, 91, 25);
  OkBtn->setFont(PixelFont(base, 13));
  SetTextColour(OkBtn, Qt::black);
  // Return is OK; Escape closes the window as its close button does, storing nothing.
  OkBtn->setDefault(true);

  RangeRefusedLbl = new QLabel(this);
  RangeRefusedLbl->setGeometry(3, 124, 343, 20);
  RangeRefusedLbl->setAlignment(Qt::AlignCenter);
  RangeRefusedLbl->setFont(PixelFont(base, 12, true));
  SetTextColour(RangeRefusedLbl, QColor(255, 214, 92));

  CutPanelCapLbl = new QLabel(QStringLiteral("Set start and end time"), this);
  CutPanelCapLbl->setGeometry(0, 152, 147, 16);
  CutPanelCapLbl->setAlignment(Qt::AlignCenter);
  CutPanelCapLbl->setFont(PixelFont(base, 13, true));
  SetTextColour(CutPanelCapLbl, Qt::white);

  connect(OkBtn, &QPushButton::clicked, this, &CutDialog::OkBtnClick);
  for (TimeEdit* edit : {StartEdit, StopEdit}) connect(edit, &QLineEdit::textChanged, RangeRefusedLbl, &QLabel::clear);
  SetHintPause(this);
}

void CutDialog::SetCaption(const QString& caption) {
  CutPanelCapLbl->setText(caption);
  CentreCaption();
}

void CutDialog::Clear() {
  File.clear();
  SelFileLabel->clear();
  StartEdit->SetText(TimeEdit::EmptyText());
  StopEdit->SetText(TimeEdit::EmptyText());
  RangeRefusedLbl->clear();
}

void CutDialog::CentreCaption() {
  // The label is as wide as its caption, which the language may change.
  CutPanelCapLbl->adjustSize();
  CutPanelCapLbl->move(width() / 2 - CutPanelCapLbl->width() / 2, CutPanelCapLbl->y());
}

void CutDialog::ShowRange(const QString& file, const std::optional<CutRange>& range, int lengthSeconds) {
  File = file;
  LengthSeconds = lengthSeconds;
  SelFileLabel->setText(SelectedFileCaption(file));
  StartEdit->SetSeconds(range ? range->StartSeconds : 0);
  StopEdit->SetSeconds(range ? range->StopSeconds : lengthSeconds);
  RangeRefusedLbl->clear();
}

// The range goes to the item of this file only; a range that is the whole
// file is none.
void CutDialog::OkBtnClick() {
  if (!File.isEmpty()) {
    const CutChoice choice = ChooseCut(StartEdit->Seconds(), StopEdit->Seconds(), LengthSeconds);
    if (choice.Refused) {
      const bool startPastEnd = choice.Why == CutRefusal::StartNotBeforeEnd;
      RangeRefusedLbl->setText(startPastEnd ? NamedText("cut.start-after-end") : NamedText("cut.stop-before-start"));
      (startPastEnd ? StartEdit : StopEdit)->setFocus();
      return;
    }
    emit RangeChosen(File, choice.Range);
  }
  accept();
}
