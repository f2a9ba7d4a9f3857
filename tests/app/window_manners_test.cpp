#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <optional>

#include "app/CutDialog.h"
#include "app/StatusWindow.h"
#include "app/MainWindow.h"
#include "tests/common/TestApp.h"

// What the program's windows do as desktop windows: where the main window
// first appears, how long hints stay, the status window's title, and the
// main area under a light and a dark theme.

namespace {

double Luminance(QRgb pixel) { return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel); }

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
  dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Button, QColor(0x32, 0x32, 0x32));
  dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
  return dark;
}

}  // namespace

// The offscreen platform has one screen.
TEST(WindowManners, TheWindowStartsWhereItWasWhileAScreenHoldsThatPlace) {
  struct Case {
    const char* name;
    QStringList stored;
    std::optional<QPoint> place;  // none: centred on the screen's work area
  };
  const Case cases[] = {
      {"never closed before", {}, std::nullopt},
      {"where it was closed", {"WindowLeft=10", "WindowTop=20"}, QPoint(10, 20)},
      {"its screen gone", {"WindowLeft=-5000", "WindowTop=20"}, std::nullopt},
      {"a place that is no number", {"WindowLeft=ten", "WindowTop=20"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    app.WriteIni(QStringList{"[Quillvane]"} + c.stored);
    ASSERT_TRUE(app.Start());
    const QString ini = app.ReadIni();
    MainWindow& form = app.Form();
    form.show();
    if (c.place) {
      EXPECT_EQ(form.pos(), *c.place);
    } else {
      const QRect workArea = form.screen()->availableGeometry();
      ASSERT_GT(workArea.width(), form.width());
      const QPoint offCentre = form.geometry().center() - workArea.center();
      EXPECT_LE(std::abs(offCentre.x()), 1);
      EXPECT_LE(std::abs(offCentre.y()), 1);
    }
    // Only the first show places the window; showing writes nothing.
    form.move(30, 40);
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_EQ(app.ReadIni(), ini);
  }
}

TEST(WindowManners, ClosingTheWindowStoresItsPlace) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  MainWindow& form = app.Form();
  form.show();
  form.move(-3, 40);  // partly off the screen's left edge
  form.close();
  EXPECT_TRUE(app.ReadIni().contains("\r\nWindowLeft=-3\r\nWindowTop=40\r\n")) << app.ReadIni().toStdString();

  TestApp next;
  next.WriteIni(app.ReadIni().split("\r\n", Qt::SkipEmptyParts));
  ASSERT_TRUE(next.Start());
  next.Form().show();
  EXPECT_EQ(next.Form().pos(), QPoint(-3, 40));
}

TEST(WindowManners, HintsStayFiveSecondsOnEveryWindow) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  for (QWidget* window : std::initializer_list<QWidget*>{&app.Form(), &app.Cut(), app.Form().Status.get()}) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (const QWidget* widget : widgets)
      EXPECT_EQ(widget->toolTipDuration(), 5000) << window->metaObject()->className() << " "
                                                 << widget->metaObject()->className();
  }
}

// The platform appends the program's name to a title that does not already
// end with it.
TEST(WindowManners, TheStatusWindowsTitleNamesTheProgramOnceAtItsEnd) {
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillvane"));
  const StatusWindow status;
  QGuiApplication::setApplicationDisplayName(before);
  EXPECT_TRUE(status.windowTitle().endsWith(QStringLiteral("Quillvane"))) << status.windowTitle().toStdString();
  EXPECT_EQ(status.windowTitle().count(QStringLiteral("Quillvane")), 1);
}

TEST(WindowManners, TheMainAreaIsDrawnInTheThemesColoursWithTheNameReadable) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  MainWindow& form = app.Form();
  const QPalette original = QApplication::palette();
  const struct {
    const char* name;
    QPalette palette;
  } themes[] = {{"light", original}, {"dark", DarkPalette()}, {"light again", original}};
  // A blank point left of the logo, and the dark letters "Quill" of its name.
  const QPoint blank(30, 150);
  const QRect name = QRect(168, 135, 70, 35);
  for (const auto& theme : themes) {
    QApplication::setPalette(theme.palette);
    QApplication::processEvents();  // the change reaches the widgets as a posted event
    const QImage image = form.grab().toImage();
    const QRgb background = image.pixel(blank);
    EXPECT_EQ(QColor(background), theme.palette.color(QPalette::Base)) << theme.name;
    double contrast = 0;
    for (int y = name.top(); y <= name.bottom(); ++y)
      for (int x = name.left(); x <= name.right(); ++x)
        contrast = std::max(contrast, std::abs(Luminance(image.pixel(x, y)) - Luminance(background)));
    EXPECT_GT(contrast, 150) << theme.name;
    // The accent green stays: the convert button's face at its middle-left.
    const QColor face(image.pixel(form.ConvertBtn->geometry().center() - QPoint(20, 0)));
    EXPECT_GT(face.green(), 150) << theme.name;
    EXPECT_LT(face.blue(), 60) << theme.name;
  }
  QApplication::setPalette(original);
}
