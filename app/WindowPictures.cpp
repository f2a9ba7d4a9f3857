/*
 * Draws the resources' SVG files as a label's full background and as buttons. SvgPicture paints
 * from a renderer that Load fills, with the SVG text recoloured first when a colour function was
 * given, so a palette change has to load again before it repaints. PictureButton keeps no picture
 * state: each paint reads the icon, the pointer and the focus anew.
 */
#include "app/WindowPictures.h"

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QPainter>
#include <QStyleOptionButton>

QIcon PictureIcon(const QString& name) { return QIcon(QStringLiteral(":/resources/pictures/%1.svg").arg(name)); }

SvgPicture::SvgPicture(const QString& name, QWidget* parent, PictureColours colours)
    : QLabel(parent), path_(QStringLiteral(":/resources/pictures/%1.svg").arg(name)), colours_(std::move(colours)) {
  Load();
}

void SvgPicture::Load() {
  if (!colours_) {
    renderer_.load(path_);
    return;
  }
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.readAll());
  // In one pass, so a colour put in is never taken for one written.
  QStringList written;
  QHash<QString, QString> drawn;
  // The search ignores case, so the keys are upper-cased here and the found text again at the
  // lookup; otherwise "#27321f" in the file would match "#27321F" yet find no replacement.
  for (const auto& [colour, replacement] : colours_(palette())) {
    written << QRegularExpression::escape(colour);
    drawn.insert(colour.toUpper(), replacement.name());
  }
  QString recoloured;
  qsizetype done = 0;
  QRegularExpressionMatchIterator found =
      QRegularExpression(written.join(QLatin1Char('|')), QRegularExpression::CaseInsensitiveOption).globalMatch(text);
  while (found.hasNext()) {
    const QRegularExpressionMatch match = found.next();
    // With done at 40 and a match from 52 to 59, characters 40 to 51 are copied as they are, the
    // new colour follows, and done becomes 59.
    recoloured += text.mid(done, match.capturedStart() - done) + drawn.value(match.captured().toUpper());
    done = match.capturedEnd();
  }
  renderer_.load((recoloured + text.mid(done)).toUtf8());
}

void SvgPicture::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && colours_) {
    Load();
    update();
  }
  QLabel::changeEvent(event);
}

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
  // The image counts device pixels, the painter logical ones: 46 pixels at a ratio of 2 are drawn
  // 23 wide, which a 23-wide button places at offset 0.
  const QSizeF drawn = QSizeF(image.size()) / image.devicePixelRatio();
  painter.drawImage(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), image);
  if (!text().isEmpty()) {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(QRect(height() - 5, 0, width() - height() + 3, height()), Qt::AlignCenter, text());
  }
  // Shown as the styles show focus: once the keyboard has moved it.
  QStyleOptionButton option;
  option.initFrom(this);
  if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path: the dark ring covers 0 to 2 pixels from the edge, and the
    // light one, on a path 2.5 in, covers 2 to 3, so they touch without overlapping or being cut
    // off.
    const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 2));
    painter.drawRoundedRect(ring, 4, 4);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRoundedRect(ring.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
  }
}
