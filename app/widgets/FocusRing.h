#pragma once
// A ring in the accent colour around the control of a dark panel that has
// the keyboard's focus (a choice, a box, a spin), where the style's own mark
// would hardly show. Picture buttons draw their own ring and get none. It
// takes no clicks and no focus, and follows the focus wherever it goes in
// the panel.

#include <QColor>
#include <QPointer>
#include <QWidget>

class FocusRing : public QWidget {
 public:
  FocusRing(QWidget* panel, const QColor& colour);
  // The control ringed now; null when the focus is elsewhere.
  QWidget* Ringed() const { return ringed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* focused);

  QColor colour_;
  QPointer<QWidget> ringed_;
};
