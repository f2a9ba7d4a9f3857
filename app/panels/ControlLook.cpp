/*
 * Makes the panels' controls at fixed pixel places, as children of the widget given, and sets the
 * white text used on dark ground. A button also gets an event filter that lives as long as the
 * button and keeps its spoken name equal to its hint. Colouring is a separate step, taken after a
 * control is made.
 */
#include "app/panels/ControlLook.h"

#include <QEvent>

namespace {
const QColor kTextOnDark(Qt::white);
const QColor kDisabledOnDark(142, 154, 134);

// A button that shows only a picture is named, for a screen reader, as its
// hint reads, in whatever language the hint is put later.
class NamedByHint : public QObject {
 public:
  explicit NamedByHint(QAbstractButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
    Name();
  }

 protected:
  // Qt sends ToolTipChange whenever a new hint is set, so a change of language renames the button
  // without a call here. False lets the button handle the event too.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange) Name();
    return false;
  }

 private:
  void Name() {
    if (button_->text().isEmpty()) button_->setAccessibleName(button_->toolTip());
  }
  QAbstractButton* button_;
};
}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

SvgPicture* MakePicture(QWidget* parent, const QString& picture, int x, int y, int w, int h) {
  auto* label = new SvgPicture(picture, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& picture, const QString& hint, int x, int y, int w, int h,
                        const QString& text) {
  auto* button = new PictureButton(picture, parent);
  button->setText(text);
  button->setGeometry(x, y, w, h);
  button->setToolTip(hint);
  // The button owns and deletes it. It comes after the text and the hint because its constructor
  // reads both.
  new NamedByHint(button);
  button->setCursor(Qt::PointingHandCursor);
  // Reached by Tab, pressed by Space or Return; a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoDefault(true);
  return button;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* box = new QCheckBox(text, parent);
  box->setGeometry(x, y, w, 18);
  return box;
}

DropDown* MakeDrop(QWidget* parent, const QStringList& items, int x, int y, int w) {
  auto* box = new DropDown(parent);
  box->addItems(items);
  box->setGeometry(x, y, w, 22);
  box->SetItemIndex(-1);
  return box;
}

void OnDark(QWidget* widget, bool bold) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, kTextOnDark);
  // Must follow the line above, which sets the colour for all states and would overwrite this one.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledOnDark);
  widget->setPalette(palette);
  if (bold) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
  }
}
