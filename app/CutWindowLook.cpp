/*
 * Gives three labels of the cut window white text 13 pixels high, the file label regular and the
 * other two bold; the background is left alone.
 */
#include "app/CutWindowLook.h"

#include <QLabel>

#include "queue/CutForm.h"

namespace {

void WhiteText(QLabel* label, bool bold) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  QFont font = label->font();
  font.setPixelSize(13);
  font.setBold(bold);
  label->setFont(font);
}

}  // namespace

void ApplyCutWindowLook(TCutWindow& window) {
  WhiteText(window.SelFileLabel, false);
  WhiteText(window.Label8, true);
  WhiteText(window.CutPanelCapLbl, true);
}
