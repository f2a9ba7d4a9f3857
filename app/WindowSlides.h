#pragma once
// Positions of the two sliding panels and the arithmetic that keeps the
// opened window on the screen.
//
// The window has no system frame, so the slide works on client widths. The
// classic layout measured outer widths of a window with a 3-pixel frame on
// each side; they map as: outer 429 -> client 423 (settings panel closed),
// outer 953 -> client 947 (open), and the list's "outer width below 777"
// test -> client width below 771.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace WindowSlides {

constexpr int kStep = 4;  // pixels per timer tick

// Settings panel: the window's client width and the title band's buttons.
constexpr int kClosedWidth = 423;
constexpr int kOpenWidth = 947;
constexpr int kListOpensSettingsBelow = 771;
constexpr int kCloseClosedLeft = 392;
constexpr int kCloseOpenLeft = 904;
constexpr int kCloseTravelLimit = 920;  // the button overshoots to 916, then snaps to 904
constexpr int kMinimizeClosedLeft = 367;
constexpr int kMinimizeOpenLeft = 879;

// Conversion list: the panel's top and the arrow button's top.
constexpr int kListClosedTop = 513;
constexpr int kListOpenTop = 305;
constexpr int kListStopClosing = 510;
constexpr int kListButtonClosedTop = 490;
constexpr int kListButtonOpenTop = 286;
constexpr int kListButtonStopClosing = 488;

// The list, with its top at listTop, lies over some of a main-area control.
constexpr bool ListCovers(int listTop, const QRect& control) { return listTop <= control.bottom(); }

// The title band by which the window is dragged.
constexpr int kTitleBandHeight = 45;

// Where a window of the given size goes: centred in a work area of the given
// size, halves rounded toward zero, never left of or above the origin. Only
// the work area's size counts, not its place on the desktop.
constexpr QPoint CentredOnWorkArea(QSize workArea, QSize window) {
  const int left = (workArea.width() - window.width()) / 2;
  const int top = (workArea.height() - window.height()) / 2;
  return QPoint(left < 0 ? 0 : left, top < 0 ? 0 : top);
}

// Where the window goes when first shown: the middle of its screen's work
// area, this time at the work area's place on the desktop.
constexpr QPoint CentredOnScreen(QRect workArea, QSize window) {
  return workArea.topLeft() + CentredOnWorkArea(workArea.size(), window);
}

}  // namespace WindowSlides
