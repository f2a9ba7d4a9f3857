#pragma once
// The look the window's panels share: picture buttons reached by Tab, and
// texts drawn white on the dark panel pictures.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A button that is its picture (":/resources/pictures/PICTURE.svg"), with
// its hint, placed at x, y. Reached by Tab, pressed by Space or Return; a
// click leaves the focus where it was.
QPushButton* MakePictureButton(QWidget* parent, const QString& picture, const QString& hint, int x, int y, int w, int h);

// A text on a dark panel: white, a muted grey-green when disabled.
void ShowOnDark(QWidget* widget, bool bold = false);
