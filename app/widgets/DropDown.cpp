#include "app/widgets/DropDown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

namespace {

// Qt names a combo box on Linux by its value, leaving its label to a
// relation some screen readers do not follow. Ours is named as a sighted
// person reads it: by its accessible name, else its label; the value stays
// its value.
class AccessibleDropDown : public QAccessibleWidget {
 public:
  explicit AccessibleDropDown(DropDown* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = Box()->isEditable();
    state.expandable = true;
    state.expanded = Box()->view() && Box()->view()->isVisible();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  DropDown* Box() const { return static_cast<DropDown*>(widget()); }
};

QAccessibleInterface* DropDownInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(DropDown::staticMetaObject.className())) return nullptr;
  return new AccessibleDropDown(static_cast<DropDown*>(object));
}

}  // namespace

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  static const bool told = [] {
    QAccessible::installFactory(DropDownInterface);
    return true;
  }();
  (void)told;
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, [this](int) { emit UserChanged(); });
  connect(lineEdit(), &QLineEdit::textEdited, this, &DropDown::OnTextEdited);
}

void DropDown::SetText(const QString& text) {
  const QSignalBlocker block(this);
  int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!IsItemShown(index)) index = -1;
  setCurrentIndex(index);
  // Selecting index -1 empties the line edit, so the text must go in afterwards.
  if (index < 0) setEditText(text);
}

void DropDown::OnTextEdited(const QString& text) {
  const int cursor = lineEdit()->cursorPosition();
  SetText(text);
  // SetText rewrites the line edit, which would throw the cursor to the end while the user types
  // mid-text.
  lineEdit()->setCursorPosition(cursor);
  emit UserChanged();
}

void DropDown::SetItemShown(int index, bool shown) {
  // The keys and the wheel skip items that are not enabled; the list view
  // leaves out hidden rows.
  if (auto* items = qobject_cast<QStandardItemModel*>(model()))
    if (QStandardItem* item = items->item(index)) item->setEnabled(shown);
  if (auto* list = qobject_cast<QListView*>(view())) list->setRowHidden(index, !shown);
}

bool DropDown::IsItemShown(int index) const {
  const auto* items = qobject_cast<const QStandardItemModel*>(model());
  const QStandardItem* item = items ? items->item(index) : nullptr;
  return item && item->isEnabled();
}
