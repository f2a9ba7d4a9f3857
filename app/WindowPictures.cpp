#include "app/WindowPictures.h"

#include <QPainter>

QIcon PictureIcon(const QString& name) { return QIcon(QStringLiteral(":/resources/pictures/%1.svg").arg(name)); }

SvgPicture::SvgPicture(const QString& name, QWidget* parent)
    : QLabel(parent), renderer_(QStringLiteral(":/resources/pictures/%1.svg").arg(name)) {}

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, QRectF(rect()));
}

PictureButton::PictureButton(const QString& picture, QWidget* parent) : QPushButton(parent) {
  setIcon(PictureIcon(picture));
  setAttribute(Qt::WA_Hover);  // repaint when the pointer enters or leaves
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  QImage image = icon().pixmap(size(), ratio).toImage();
  // Tint only where the picture is drawn, so round pictures stay round.
  const QColor tint = isDown() ? QColor(0, 0, 0, 45) : underMouse() ? QColor(255, 255, 255, 55) : QColor();
  if (tint.isValid() && isEnabled()) {
    QPainter tinter(&image);
    tinter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    tinter.fillRect(image.rect(), tint);
  }
  if (!isEnabled()) painter.setOpacity(0.35);
  const QSizeF drawn = QSizeF(image.size()) / image.devicePixelRatio();
  painter.drawImage(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), image);
  if (!text().isEmpty()) {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(QRect(height() - 5, 0, width() - height() + 3, height()), Qt::AlignCenter, text());
  }
}
