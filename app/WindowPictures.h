#pragma once
// The window's pictures: SVG files in the resources, drawn at the screen's
// pixel density so they stay sharp at any scaling.

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>

// The picture ":/resources/pictures/NAME.svg" as an icon.
QIcon PictureIcon(const QString& name);

// A background or logo: the SVG fills the label.
class SvgPicture : public QLabel {
 public:
  SvgPicture(const QString& name, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

// A flat button that is only its picture (the icon, filling the button):
// lighter under the pointer, darker while pressed, faded when disabled. A
// text, if any, is drawn in white right of the picture's square left part.
class PictureButton : public QPushButton {
 public:
  PictureButton(const QString& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
