#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "app/MainWindow.h"
#include "app/WindowSlides.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredValues.h"

// The window keeps its place between starts: qv.ini holds it from the
// window's close to the next start's first show. Moves write nothing.

QPoint StartingPlace(const std::optional<QPoint>& stored, const QList<QRect>& screens, QRect workArea, QSize window) {
  if (stored) {
    const QRect titleBand(*stored, QSize(window.width(), WindowSlides::kTitleBandHeight));
    if (std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return screen.intersects(titleBand); }))
      return *stored;
  }
  return WindowSlides::CentredOnScreen(workArea, window);
}

namespace {

QString Stored(const IniFile& ini, const StoredValues::Key& key) {
  return ini.ReadString(SettingsFile::Section(), QLatin1String(key.name), QLatin1String(key.missing));
}

}  // namespace

void MainWindow::showEvent(QShowEvent* event) {
  if (!ShownBefore && !event->spontaneous()) {
    ShownBefore = true;
    std::optional<QPoint> stored;
    if (Core->Ini)
      stored = StoredValues::WindowPlace(Stored(*Core->Ini, StoredValues::kWindowLeft), Stored(*Core->Ini, StoredValues::kWindowTop));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
    if (QScreen* screen = this->screen())
      move(StartingPlace(stored, screens, screen->availableGeometry(), frameGeometry().size()));
  }
  QWidget::showEvent(event);
}

// A refused write goes untold: the program is ending, and a notice would
// only hold up its end.
void MainWindow::StorePlace() {
  if (!Core->Ini) return;
  const QString section = SettingsFile::Section();
  Core->Ini->WriteString(section, QLatin1String(StoredValues::kWindowLeft.name), QString::number(pos().x()), nullptr);
  Core->Ini->WriteString(section, QLatin1String(StoredValues::kWindowTop.name), QString::number(pos().y()), nullptr);
}
