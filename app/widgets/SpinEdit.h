#pragma once
// A spin box whose value cannot be typed, only stepped with its buttons or
// set by code. valueChanged runs on every real change, also from code;
// TopClicked/BottomClicked report a click on the up or down button after the
// value change it caused.

#include <QSpinBox>

class SpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit SpinEdit(QWidget* parent = nullptr);
  void stepBy(int steps) override;

 signals:
  void TopClicked();
  void BottomClicked();
};
