#include <QAction>
#include <QEvent>
#include <QShortcut>

#include "app/MainWindow.h"
#include "app/panels/SettingsPanel.h"

// The window for the keyboard: the order in which Tab visits the controls,
// and the shortcuts. A closed panel's controls, and the sample button while
// the list lies over it, are hidden (WindowPanels.cpp), so Tab passes them by
// and the list's shortcuts, which belong to its panel, wait until it is open.
// The focus starts on the convert button, with its mark shown.

namespace {

// Qt shows the focus marks only once the keyboard has moved the focus, and
// forgets that whenever the window is shown: a shown window shows them.
class FocusMarkShown : public QObject {
 public:
  explicit FocusMarkShown(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }
};

}  // namespace

void MainWindow::SetUpKeyboard() {
  // The main actions; each panel's toggle followed by the panel's controls,
  // column by column; the title band's buttons last.
  std::vector<QWidget*> order{ConvertBtn, MakeSampleBtn, SetBtn};
  for (QWidget* control : SettingsView->TabOrder()) order.push_back(control);
  for (QWidget* control : std::initializer_list<QWidget*>{FileListBtn, MinimizeBtn, CloseBtn}) order.push_back(control);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  FileListPanel->PlaceInTabOrder(FileListBtn, MinimizeBtn);

  // Files or a folder from anywhere in the window; the add menus show these keys.
  FileListPanel->OfferAddKeysIn(this);
  auto* convert = new QShortcut(this);
  convert->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  connect(convert, &QShortcut::activated, ConvertBtn, &QPushButton::click);
  new QShortcut(QKeySequence::Cancel, this, this, &MainWindow::CloseTopPanel);
  // In the list, Delete and Return are the panel's own keys.

  // The window starts on its main action, its mark shown: a keyboard user
  // sees where Return goes.
  ConvertBtn->setFocus(Qt::OtherFocusReason);
  new FocusMarkShown(this);
}
