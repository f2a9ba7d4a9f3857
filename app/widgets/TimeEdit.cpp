/*
 * Keeps the typed digits in places_, where an unfilled place stays blank, and redraws the line
 * edit from it through Show() after each change. Key presses read the cursor and selection from
 * the line edit and write to places_; both texts have 8 characters, so a cursor position is also
 * an index into places_.
 */
#include "app/widgets/TimeEdit.h"

#include <QKeyEvent>
#include <algorithm>

#include "model/CutRange.h"

namespace {
constexpr int kLength = 8;
// Positions 2 and 5 hold the colons (2 % 3 and 5 % 3 are both 2).
bool IsDigitPlace(int position) { return position >= 0 && position < kLength && position % 3 != 2; }
}  // namespace

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
  setMaxLength(kLength);
  // Text reaches the edit only through typed digits.
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  Show(0);
}

void TimeEdit::SetText(const QString& text) {
  places_ = EmptyText();
  // Starting from the empty form keeps the colons whatever the text holds: "1a:30" becomes "1 :30:
  // ".
  for (int i = 0; i < kLength && i < text.size(); ++i)
    if (IsDigitPlace(i) && text.at(i).isDigit()) places_[i] = text.at(i);
  Show(0);
}

int TimeEdit::Seconds() const {
  // Blanks become zeros before the conversion, because toInt() would read "1 " as 1 instead of 10.
  // "1 :30:  " gives 36000 + 1800 = 37800.
  const auto number = [this](int from) { return QString(places_.mid(from, 2)).replace(QLatin1Char(' '), QLatin1Char('0')).toInt(); };
  return 3600 * number(0) + 60 * number(3) + number(6);
}

void TimeEdit::SetSeconds(int seconds) { SetText(TimeOfSeconds(seconds)); }

void TimeEdit::Show(int cursor) {
  QString shown = places_;
  shown.replace(QLatin1Char(' '), QLatin1Char('0'));
  setText(shown);
  setCursorPosition(cursor);
}

int TimeEdit::DigitPlaceFrom(int position) {
  for (int i = std::max(position, 0); i < kLength; ++i)
    if (IsDigitPlace(i)) return i;
  return -1;
}

int TimeEdit::DigitPlaceBefore(int position) {
  for (int i = std::min(position, kLength) - 1; i >= 0; --i)
    if (IsDigitPlace(i)) return i;
  return -1;
}

bool TimeEdit::ClearSelection() {
  if (!hasSelectedText()) return false;
  const int start = selectionStart();
  for (int i = start; i < start + selectedText().size(); ++i)
    if (IsDigitPlace(i)) places_[i] = QLatin1Char(' ');
  // Comes last because setText() drops the selection the loop reads.
  Show(start);
  return true;
}

void TimeEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() == 1 && typed.at(0).isDigit() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    ClearSelection();
    // After a cleared selection the cursor is at its start. From position 2 the digit skips the
    // colon to place 3; past the last place it is dropped.
    const int place = DigitPlaceFrom(cursorPosition());
    if (place >= 0) {
      places_[place] = typed.at(0);
      Show(place + 1);
    }
    return;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (!ClearSelection()) {
        const int place = DigitPlaceBefore(cursorPosition());
        if (place >= 0) {
          places_[place] = QLatin1Char(' ');
          Show(place);
        }
      }
      return;
    case Qt::Key_Delete:
      if (!ClearSelection()) {
        const int place = DigitPlaceFrom(cursorPosition());
        if (place >= 0) {
          places_[place] = QLatin1Char(' ');
          // Nothing shifts left, so the cursor moves on and a repeated Delete blanks the next
          // place.
          Show(place + 1);
        }
      }
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      QLineEdit::keyPressEvent(event);
      return;
    default:
      // Copying is harmless; anything else that would change the text
      // (letters, paste, cut, undo) is ignored.
      if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) QLineEdit::keyPressEvent(event);
      // Accepted even if the base class ignored it, so the key does not go on to the parent
      // widget.
      event->accept();
  }
}
