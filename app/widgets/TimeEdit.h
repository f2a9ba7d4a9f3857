#pragma once
// The "hh:mm:ss" edit of the cut window. Only digits can be typed, each over
// the digit place at the cursor; a place may stay unfilled. An unfilled place
// shows "0" but reads as a blank: Text() gives 8 characters with a blank for
// every unfilled place ("  :  :  " when empty, shown as 00:00:00).

#include <QLineEdit>

class TimeEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TimeEdit(QWidget* parent = nullptr);

  QString Text() const { return places_; }
  // Puts a text of the same form (blanks for unfilled places) in the edit.
  void SetText(const QString& text);
  // The time shown, unfilled places read as zeros.
  int Seconds() const;
  // Fills every place with the time (under 100 hours).
  void SetSeconds(int seconds);

  static QString EmptyText() { return QStringLiteral("  :  :  "); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Shows the places, blanks as "0", with the cursor at position.
  void Show(int cursor);
  // The digit place at or after position, or -1 past the last one.
  static int DigitPlaceFrom(int position);
  // The digit place before position, or -1 before the first one.
  static int DigitPlaceBefore(int position);
  // Blanks the digit places of the selection; false when nothing is selected.
  bool ClearSelection();

  QString places_ = EmptyText();
};
