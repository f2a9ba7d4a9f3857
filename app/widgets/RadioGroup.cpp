/*
 * Shows one choice among radio buttons, with index_ as the truth and the buttons' checks redrawn
 * from it. Clicks and code both pass through SetItemIndex, so they share its range check and its
 * signal.
 */
#include "app/widgets/RadioGroup.h"

#include <QRadioButton>
#include <QBoxLayout>

RadioGroup::RadioGroup(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent),
      layout_(new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  // Exclusive groups cannot show "nothing selected"; the index is kept here.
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
    button->setAutoExclusive(false);
    group_.addButton(button, i);
    layout_->addWidget(button);
    buttons_.append(button);
  }
  layout_->addStretch();
  // With index 4 and three new items the selection falls to -1, without Clicked.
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
