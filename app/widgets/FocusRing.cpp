#include "app/widgets/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kMargin = 2;  // the ring's width, outside the control
}

FocusRing::FocusRing(QWidget* panel, const QColor& colour) : QWidget(panel), colour_(colour) {
  setObjectName(QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusRing::Follow(QWidget* focused) {
  QWidget* const panel = parentWidget();
  // The lines of a list show their own current line; a picture button its ring.
  const bool ringed = focused && panel->isAncestorOf(focused) && !qobject_cast<QPushButton*>(focused) &&
                      !qobject_cast<QAbstractItemView*>(focused);
  ringed_ = ringed ? focused : nullptr;
  if (!ringed) {
    hide();
    return;
  }
  QRect area = focused->rect();
  // A check box or a radio button is ringed around its mark and text, not
  // the room left beside them.
  if (qobject_cast<QAbstractButton*>(focused)) area.setWidth(std::min(area.width(), focused->sizeHint().width() + 2));
  area.moveTopLeft(focused->mapTo(panel, QPoint(0, 0)));
  setGeometry(area.adjusted(-kMargin, -kMargin, kMargin, kMargin));
  raise();
  show();
  update();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour_, kMargin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(kMargin / 2.0, kMargin / 2.0, -kMargin / 2.0, -kMargin / 2.0), 3, 3);
}
