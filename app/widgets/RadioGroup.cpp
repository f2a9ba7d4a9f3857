#include "app/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent),
      layout_(new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  // Exclusive groups cannot show "nothing selected"; the index is kept here.
  // The buttons stay auto-exclusive, which a group of ours overrides, so a
  // screen reader still hears radio buttons.
  group_.setExclusive(false);
  // Clicking the selected button unchecks it, since the group is not exclusive; ShowIndex checks
  // it again and Clicked stays silent.
  connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { SetItemIndex(id); });
}

void RadioGroup::SetItems(const QStringList& items) {
  qDeleteAll(buttons_);
  buttons_.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), this);
    group_.addButton(button, i);
    layout_->addWidget(button);
    button->installEventFilter(this);
    buttons_.append(button);
  }
  layout_->addStretch();
  if (index_ >= buttons_.size()) index_ = -1;
  ShowIndex();
}

void RadioGroup::SetItemText(int index, const QString& text) {
  if (index >= 0 && index < buttons_.size()) buttons_.at(index)->setText(text);
}

QString RadioGroup::ItemText(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_.at(index)->text() : QString();
}

int RadioGroup::Count() const { return static_cast<int>(buttons_.size()); }

void RadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= buttons_.size()) index = -1;
  const bool changed = index != index_;
  index_ = index;
  // The new index is stored and drawn before the signal, so handlers read the new state.
  ShowIndex();
  if (changed) emit Clicked();
}

void RadioGroup::ShowIndex() {
  for (int i = 0; i < buttons_.size(); ++i) buttons_.at(i)->setChecked(i == index_);
}

// Tab and Shift+Tab land on the checked button (the first when none is),
// not on the one Qt would choose, the button focused last.
bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QRadioButton* stop = index_ >= 0 ? buttons_.value(index_) : buttons_.value(0);
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && stop && watched != stop) {
      stop->setFocus(reason);
      return true;
    }
  }
  // The arrows choose the button before or after, as in any radio group;
  // Qt's own arrows reach no button of a group that allows no selection.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : key == Qt::Key_Right || key == Qt::Key_Down ? 1 : 0;
    const int from = static_cast<int>(buttons_.indexOf(static_cast<QRadioButton*>(watched)));
    if (step != 0 && from >= 0) {
      if (QRadioButton* next = buttons_.value(from + step); next && next->isEnabled()) {
        next->click();
        next->setFocus(Qt::OtherFocusReason);
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
