/*
 * Lets the base class change the value before signalling, so slots see the new value.
 */
#include "app/widgets/SpinEdit.h"

#include <QLineEdit>

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  lineEdit()->setReadOnly(true);
  setKeyboardTracking(false);
}

void SpinEdit::stepBy(int steps) {
  QSpinBox::stepBy(steps);
  if (steps > 0) emit TopClicked();
  if (steps < 0) emit BottomClicked();
}
