/*
 * Keeps the typed text and the selected item of an editable combo box in step. Typing and code
 * both go through SetText, so both follow the same matching rule. An item's enabled flag in the
 * model is the record of whether it is shown.
 */
#include "app/widgets/DropDown.h"

#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, [this](int) { emit UserChanged(); });
  connect(lineEdit(), &QLineEdit::textEdited, this, &DropDown::OnTextEdited);
}

void DropDown::SetText(const QString& text) {
  const QSignalBlocker block(this);
  int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!IsItemShown(index)) index = -1;
  setCurrentIndex(index);
  // Selecting index -1 empties the line edit, so the text must go in afterwards.
  if (index < 0) setEditText(text);
}

void DropDown::OnTextEdited(const QString& text) {
  const int cursor = lineEdit()->cursorPosition();
  SetText(text);
  // SetText rewrites the line edit, which would throw the cursor to the end while the user types
  // mid-text.
  lineEdit()->setCursorPosition(cursor);
  emit UserChanged();
}

void DropDown::SetItemShown(int index, bool shown) {
  // The keys and the wheel skip items that are not enabled; the list view
  // leaves out hidden rows.
  if (auto* items = qobject_cast<QStandardItemModel*>(model()))
    if (QStandardItem* item = items->item(index)) item->setEnabled(shown);
  if (auto* list = qobject_cast<QListView*>(view())) list->setRowHidden(index, !shown);
}

bool DropDown::IsItemShown(int index) const {
  const auto* items = qobject_cast<const QStandardItemModel*>(model());
  const QStandardItem* item = items ? items->item(index) : nullptr;
  return item && item->isEnabled();
}
