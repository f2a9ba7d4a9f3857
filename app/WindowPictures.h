#pragma once
// The window's pictures: SVG files in the resources, drawn at the screen's
// pixel density so they stay sharp at any scaling.

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <functional>
#include <utility>
#include <vector>

// The picture ":/resources/pictures/NAME.svg" as an icon.
QIcon PictureIcon(const QString& name);

// Colours of a picture taken from the palette: each colour as written in
// the SVG ("#27321F") with the colour it is drawn in.
using PictureColours = std::function<std::vector<std::pair<QString, QColor>>(const QPalette&)>;

// A background or logo: the SVG fills the label. With colours, the picture
// is drawn again in new colours whenever the palette changes.
class SvgPicture : public QLabel {
 public:
  SvgPicture(const QString& name, QWidget* parent, PictureColours colours = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Load();
  QString path_;
  PictureColours colours_;
  QSvgRenderer renderer_;
};

// A flat button that is only its picture (the icon, filling the button):
// lighter under the pointer, darker while pressed, faded when disabled. A
// text, if any, is drawn in white right of the picture's square left part.
// With the keyboard's focus it wears a ring, dark outside and light inside,
// which shows on the dark bands and on the main area alike.
class PictureButton : public QPushButton {
 public:
  PictureButton(const QString& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
