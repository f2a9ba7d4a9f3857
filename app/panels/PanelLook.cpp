/*
 * Builds picture buttons at fixed places and recolours texts for dark pictures by changing a
 * widget's own palette and font.
 */
#include "app/panels/PanelLook.h"

#include <QFont>
#include <QPalette>

#include "app/WindowPictures.h"

QPushButton* MakePictureButton(QWidget* parent, const QString& picture, const QString& hint, int x, int y, int w,
                               int h) {
  auto* button = new PictureButton(picture, parent);
  button->setGeometry(x, y, w, h);
  button->setToolTip(hint);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::TabFocus);
  // With autoDefault on, Return presses the focused button; outside a dialog Qt leaves it off and
  // Return would do nothing.
  button->setAutoDefault(true);
  return button;
}

void ShowOnDark(QWidget* widget, bool bold) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(142, 154, 134));
  widget->setPalette(palette);
  if (bold) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
  }
}
