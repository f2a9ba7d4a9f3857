#include "app/MainAreaColours.h"

namespace {

// share 0 gives from, 1 gives to.
QColor Mix(const QColor& from, const QColor& to, double share) {
  auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace

// Base and Text rather than Window and WindowText: light themes keep the
// white of the design, where their window colour is a grey.
MainAreaColours MainAreaColoursOf(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor accent(kAccentGreen);
  return MainAreaColours{base, Mix(palette.color(QPalette::Text), QColor(kAccentGreenDark), 0.25),
                         Mix(base, accent, 0.07), Mix(base, accent, 0.35)};
}
