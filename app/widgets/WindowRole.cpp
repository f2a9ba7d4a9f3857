#include "app/widgets/WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Asked for each class of a widget from its own up; "QWidget" is reached only
// by widgets no class of Qt's answers for.
QAccessibleInterface* PlainWindow(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void ReportPlainWindowsAsWindows() {
  static const bool installed = [] {
    QAccessible::installFactory(PlainWindow);
    return true;
  }();
  (void)installed;
}
