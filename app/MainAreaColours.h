#pragma once
// The colours of the main area, drawn from the palette so that it follows a
// light or a dark desktop theme, with the accent green kept in either.

#include <QColor>
#include <QPalette>

struct MainAreaColours {
  QColor Background;  // the area behind the logo and the buttons
  QColor Text;        // the logo's name, the drop band's film
  QColor BandFill;    // the drop band: a trace of the accent over the background
  QColor BandStroke;  // its dashed edge
};

MainAreaColours MainAreaColoursOf(const QPalette& palette);

// The accent green of the window's pictures.
constexpr QRgb kAccentGreen = 0x79BF00;
constexpr QRgb kAccentGreenDark = 0x5E9600;
