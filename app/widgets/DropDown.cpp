#include "app/widgets/DropDown.h"

#include <QLineEdit>

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, [this](int) { emit UserChanged(); });
  connect(lineEdit(), &QLineEdit::textEdited, this, &DropDown::OnTextEdited);
}

void DropDown::SetText(const QString& text) {
  const QSignalBlocker block(this);
  const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  setCurrentIndex(index);
  if (index < 0) setEditText(text);
}

void DropDown::OnTextEdited(const QString& text) {
  const int cursor = lineEdit()->cursorPosition();
  SetText(text);
  lineEdit()->setCursorPosition(cursor);
  emit UserChanged();
}
