#pragma once
// The "hh:mm:ss" edit of the cut window: only digits can be typed, a digit
// place may stay unfilled, and Text() gives 8 characters with a blank for
// every unfilled place ("  :  :  " when empty).

#include <QLineEdit>

class TimeEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TimeEdit(QWidget* parent = nullptr);

  QString Text() const;
  // Puts a text of the same form (blanks for unfilled places) in the edit.
  void SetText(const QString& text);

  static QString EmptyText() { return QStringLiteral("  :  :  "); }
};
