#pragma once
// The window's controls as designed: each made at its place with its text,
// and the look of texts on the dark panels.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/WindowPictures.h"
#include "app/widgets/DropDown.h"
#include "i18n/ShownText.h"

// The control under its name, by which tests and the accessibility tree
// find it.
template <typename T>
T* Named(T* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  return control;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w = 160, int h = 16);
SvgPicture* MakePicture(QWidget* parent, const QString& picture, int x, int y, int w, int h);
// A button showing one of our pictures: reached by Tab, pressed by Space or
// Return; a click leaves the focus where it was. Without a text, a screen
// reader names it by its hint, whichever language the hint is in.
QPushButton* MakeButton(QWidget* parent, const QString& picture, const QString& hint, int x, int y, int w, int h,
                        const QString& text = QString());
QCheckBox* MakeCheck(QWidget* parent, const QString& text, int x, int y, int w = 165);
DropDown* MakeDrop(QWidget* parent, const QStringList& items, int x, int y, int w = 160);
// Texts on the dark panels are white; disabled ones a muted grey-green.
void OnDark(QWidget* widget, bool bold = false);

// A text of the interface language on a control; none leaves the designed one.
inline void SetHint(QWidget* control, const std::optional<QString>& text) {
  if (text) control->setToolTip(ShownText(*text));
}
template <typename Control>
void SetCaption(Control* control, const std::optional<QString>& text) {
  if (text) control->setText(ShownText(*text));
}
