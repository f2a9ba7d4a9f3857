#pragma once
// Where the window appears when a start first shows it.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The stored place (the window's top-left corner) while one of the screens
// (their geometries) still holds some of the window's title band there, so
// it can be dragged; otherwise, as when nothing is stored, the middle of the
// work area of the screen the window starts on.
QPoint StartingPlace(const std::optional<QPoint>& stored, const QList<QRect>& screens, QRect workArea, QSize window);
