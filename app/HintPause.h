#pragma once
// How long a hint stays up, the same on every window of the program.

#include <QWidget>

constexpr int kHintPauseMs = 5000;

// For the window and every control it holds now.
inline void SetHintPause(QWidget* window) {
  window->setToolTipDuration(kHintPauseMs);
  for (QWidget* child : window->findChildren<QWidget*>()) child->setToolTipDuration(kHintPauseMs);
}
