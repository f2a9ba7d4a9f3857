/*
 * Checks where the main window stands and how its settings panel and file list slide, then its web
 * buttons, hints and dragging. The two placement functions are tested on plain rectangles, without
 * a window. In most slide tests a click starts a timer and the test calls the step method itself
 * until that timer stops, which makes tick counts and halfway widths exact. One test leaves the
 * same slides to the event loop, to cover the wiring between buttons, timers and steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <optional>

#include "settings/StoredValues.h"
#include "app/WindowPlace.h"
#include "app/WindowSlides.h"
#include "app/MainWindow.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/Controls.h"

namespace {

// Runs a slide's ticks until its timer stops; returns the number of ticks.
int RunToEnd(MainWindow& form, QTimer& timer, void (MainWindow::*tick)()) {
  int ticks = 0;
  // The limit of 1000 turns a slide that never stops into a failed expectation instead of a hang.
  // The tick that stops the timer is counted too.
  while (timer.isActive() && ticks < 1000) {
    (form.*tick)();
    ++ticks;
  }
  return ticks;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.Start()); }

  MainWindow& Form() { return app.Form(); }
  // Expects a closed panel, because the same click closes an open one. It returns with the slide
  // finished.
  void OpenSettings() {
    Form().SetBtnClick();
    RunToEnd(Form(), Form().SettingsOpenTimer, &MainWindow::SettingsOpenStep);
  }
  void RunListAndSettingsSlides() {
    // Steps the slides side by side, as they overlap when the list opens the panel too. Each timer
    // is asked again before its step, since another slide may still be running after this one has
    // stopped. A closing settings panel is not stepped here; tests use RunToEnd for that.
    for (int i = 0; i < 1000 && (Form().SettingsOpenTimer.isActive() || Form().ListOpenTimer.isActive() || Form().ListCloseTimer.isActive()); ++i) {
      if (Form().SettingsOpenTimer.isActive()) Form().SettingsOpenStep();
      if (Form().ListCloseTimer.isActive()) Form().ListCloseStep();
      if (Form().ListOpenTimer.isActive()) Form().ListOpenStep();
    }
  }
  bool AnySettingsSlide() { return Form().SettingsOpenTimer.isActive() || Form().SettingsCloseTimer.isActive(); }

  TestApp app;
};

}  // namespace

TEST(CentredOnWorkArea, HalvesRoundTowardZeroAndNeverGoBelowTheOrigin) {
  struct Case {
    QSize workArea, window;
    QPoint expected;
  };
  // First row: (1920 - 947) / 2 is 486.5 and (1040 - 509) / 2 is 265.5, giving 486 and 265.
  const Case cases[] = {
      {{1920, 1040}, {947, 509}, {486, 265}},
      {{1001, 600}, {947, 509}, {27, 45}},
      {{800, 600}, {947, 509}, {0, 45}},  // narrower than the open window
      {{900, 480}, {947, 509}, {0, 0}},   // (900 - 947) / 2 is -23, not -24, and still clamps to 0
      {{947, 509}, {947, 509}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSlides::CentredOnWorkArea(c.workArea, c.window), c.expected) << c.workArea.width();
}

TEST(StartingPlace, TheStoredPlaceWhileAScreenHoldsTheTitleBandElseTheMiddleOfTheWorkArea) {
  const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
  const QRect workArea(0, 0, 1920, 1040);
  const QSize window(423, 509);
  // The middle for this window: (1920 - 423) / 2 gives 748 and (1040 - 509) / 2 gives 265,
  // measured on the work area, which is 40 rows shorter than the screen.
  const QPoint centred(748, 265);
  struct Case {
    const char* name;
    std::optional<QPoint> stored;
    QList<QRect> screens;
    QPoint expected;
  };
  // The rows at -44 and -45 fix the title band at 45 rows: at -44 its last row, 44, falls on
  // screen row 0, and at -45 the whole band is above the screen. The right screen covers columns
  // 1920 to 3199, so 3200 is the first place beyond it.
  const Case cases[] = {
      {"nothing stored", std::nullopt, {left, right}, centred},
      {"on the first screen", QPoint(100, 100), {left, right}, {100, 100}},
      {"on the second screen", QPoint(2000, 500), {left, right}, {2000, 500}},
      {"the second screen gone", QPoint(2000, 500), {left}, centred},
      {"partly off the left edge", QPoint(-200, 10), {left, right}, {-200, 10}},
      {"the title band's last row on the screen", QPoint(100, -44), {left}, {100, -44}},
      {"the title band above the screen", QPoint(100, -45), {left}, centred},
      {"beyond the right screen", QPoint(3200, 0), {left, right}, centred},
      {"no screen at all", QPoint(100, 100), {}, centred},
  };
  for (const Case& c : cases) EXPECT_EQ(StartingPlace(c.stored, c.screens, workArea, window), c.expected) << c.name;
}

TEST_F(WindowTest, StartsClosedAtTheDesignedPositions) {
  EXPECT_EQ(Form().size(), QSize(423, 509));
  EXPECT_TRUE(Form().windowFlags() & Qt::FramelessWindowHint);
  // The window is 509 high, so a list at 513 lies wholly below its bottom edge, while the button
  // at 490 still shows.
  EXPECT_EQ(ListOf(Form()).y(), 513);
  EXPECT_EQ(Form().FileListBtn->y(), 490);
  EXPECT_EQ(Form().CloseBtn->x(), 392);
  EXPECT_EQ(Form().MinimizeBtn->x(), 367);
  for (QTimer* timer : {&Form().SettingsOpenTimer, &Form().SettingsCloseTimer, &Form().ListCloseTimer, &Form().ListOpenTimer}) {
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1);
  }
}

TEST_F(WindowTest, SettingsPanelOpensToItsWidthAndCentresTheWindowOnTheWorkArea) {
  // Starts away from the expected place, so that the position checked below can only come from the
  // centring.
  Form().move(300, 200);
  Form().SetBtnClick();
  ASSERT_TRUE(Form().SettingsOpenTimer.isActive());
  // The button's end position does not show its farthest one: 131 steps of 4 take it from 392 to
  // 916, and it comes to rest at 904.
  int farthestClose = 0;
  int ticks = 0;
  while (Form().SettingsOpenTimer.isActive() && ticks < 1000) {
    Form().SettingsOpenStep();
    farthestClose = std::max(farthestClose, Form().CloseBtn->x());
    ++ticks;
  }
  EXPECT_EQ(ticks, 132);  // 131 steps of 4 pixels, then the tick that stops
  EXPECT_EQ(Form().width(), 947);
  EXPECT_EQ(farthestClose, 916);
  EXPECT_EQ(Form().CloseBtn->x(), 904);
  EXPECT_EQ(Form().MinimizeBtn->x(), 879);
  const QSize workArea = Form().screen()->availableGeometry().size();
  ASSERT_LT(workArea.width(), 947);  // the offscreen screen is narrower than the open window
  EXPECT_EQ(Form().pos(), QPoint(0, std::max(0, (workArea.height() - 509) / 2)));

  // Closing goes back without moving the window.
  Form().move(10, 20);
  Form().SetBtnClick();
  ASSERT_TRUE(Form().SettingsCloseTimer.isActive());
  RunToEnd(Form(), Form().SettingsCloseTimer, &MainWindow::SettingsCloseStep);
  EXPECT_EQ(Form().width(), 423);
  EXPECT_EQ(Form().CloseBtn->x(), 392);
  EXPECT_EQ(Form().MinimizeBtn->x(), 367);
  EXPECT_EQ(Form().pos(), QPoint(10, 20));
}

TEST_F(WindowTest, AClickWhileTheSettingsPanelMovesDoesNothing) {
  Form().SetBtnClick();
  for (int i = 0; i < 5; ++i) Form().SettingsOpenStep();
  // Five steps of 4 pixels from 423: the panel is surely halfway when the second click comes.
  ASSERT_EQ(Form().width(), 443);
  Form().SetBtnClick();
  EXPECT_TRUE(Form().SettingsOpenTimer.isActive());
  EXPECT_FALSE(Form().SettingsCloseTimer.isActive());
  RunToEnd(Form(), Form().SettingsOpenTimer, &MainWindow::SettingsOpenStep);
  EXPECT_EQ(Form().width(), 947);

  Form().SetBtnClick();
  for (int i = 0; i < 5; ++i) Form().SettingsCloseStep();
  Form().SetBtnClick();
  EXPECT_TRUE(Form().SettingsCloseTimer.isActive());
  EXPECT_FALSE(Form().SettingsOpenTimer.isActive());
  RunToEnd(Form(), Form().SettingsCloseTimer, &MainWindow::SettingsCloseStep);
  EXPECT_EQ(Form().width(), 423);
}

TEST_F(WindowTest, OpeningTheListAlsoOpensAClosedSettingsPanel) {
  Form().FileListBtnClick();
  EXPECT_TRUE(Form().ListOpenTimer.isActive());
  EXPECT_TRUE(Form().SettingsOpenTimer.isActive());
  RunListAndSettingsSlides();
  // List and button travel different distances, 208 pixels (513 to 305) and 204 (490 to 286), so
  // both ends are checked.
  EXPECT_EQ(ListOf(Form()).y(), 305);
  EXPECT_EQ(Form().FileListBtn->y(), 286);
  EXPECT_EQ(Form().width(), 947);

  // Closed again: the list slides down, the settings panel stays open.
  Form().FileListBtnClick();
  EXPECT_TRUE(Form().ListCloseTimer.isActive());
  EXPECT_FALSE(AnySettingsSlide());
  RunListAndSettingsSlides();
  EXPECT_EQ(ListOf(Form()).y(), 513);
  EXPECT_EQ(Form().FileListBtn->y(), 490);
  EXPECT_EQ(Form().width(), 947);
}

TEST_F(WindowTest, WithTheSettingsPanelOpenTheListOpensAlone) {
  OpenSettings();
  Form().FileListBtnClick();
  EXPECT_TRUE(Form().ListOpenTimer.isActive());
  EXPECT_FALSE(AnySettingsSlide());
  RunListAndSettingsSlides();
  EXPECT_EQ(ListOf(Form()).y(), 305);
  EXPECT_EQ(Form().width(), 947);
}

TEST_F(WindowTest, ClosingTheListLeavesAClosedSettingsPanelClosed) {
  Form().FileListBtnClick();
  RunListAndSettingsSlides();
  Form().SetBtnClick();
  RunToEnd(Form(), Form().SettingsCloseTimer, &MainWindow::SettingsCloseStep);
  // List open and panel closed is the state under test; it takes closing the panel by itself after
  // the list has opened it.
  ASSERT_EQ(Form().width(), 423);
  Form().FileListBtnClick();
  EXPECT_FALSE(AnySettingsSlide());
  RunListAndSettingsSlides();
  EXPECT_EQ(ListOf(Form()).y(), 513);
  EXPECT_EQ(Form().width(), 423);
}

TEST_F(WindowTest, TheTimersDriveTheSlidesFromTheEventLoop) {
  Form().SetBtn->click();
  Form().FileListBtn->click();
  // This wait would also succeed at once if the clicks started nothing; the width and list
  // position below rule that out.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Form().SettingsOpenTimer.isActive() && !Form().ListOpenTimer.isActive(); }, 20000));
  EXPECT_EQ(Form().width(), 947);
  EXPECT_EQ(ListOf(Form()).y(), 305);
}

TEST_F(WindowTest, WebButtonsOpenTheirDefaultAddresses) {
  const std::pair<QPushButton*, StoredValues::Key> buttons[] = {
      {Control<QPushButton>(Form(), "DonateBtn"), StoredValues::kDonateUrl},
      {Control<QPushButton>(Form(), "HomeBtn"), StoredValues::kHomeUrl},
      {Control<QPushButton>(Form(), "ShareBtn"), StoredValues::kSocialUrl}};
  for (const auto& [button, address] : buttons) {
    button->click();
    // last() must not be called on an empty list, and Opened keeps growing through the loop, so
    // the newest entry belongs to this click.
    ASSERT_FALSE(app.Ui.Opened.isEmpty());
    EXPECT_EQ(app.Ui.Opened.last(), QString::fromLatin1(address.missing)) << address.name;
  }
}

TEST(WebButtons, OpenTheAddressesStoredInTheSettingsFile) {
  TestApp app;
  // The settings file has to be written before Start(), so this test makes its own TestApp; the
  // fixture's has already started when a test body runs.
  app.WriteIni({QStringLiteral("[Quillvane]"), QStringLiteral("DonateUrl=https://give.example/q"),
                QStringLiteral("HomeUrl=https://home.example/"), QStringLiteral("SocialUrl=https://people.example/q")});
  ASSERT_TRUE(app.Start());
  Control<QPushButton>(app.Form(), "DonateBtn")->click();
  Control<QPushButton>(app.Form(), "HomeBtn")->click();
  Control<QPushButton>(app.Form(), "ShareBtn")->click();
  // Comparing the whole list also proves that each click opened exactly one address, in click
  // order.
  EXPECT_EQ(app.Ui.Opened, QStringList({QStringLiteral("https://give.example/q"), QStringLiteral("https://home.example/"),
                                        QStringLiteral("https://people.example/q")}));
}

TEST_F(WindowTest, EveryPictureButtonShowsTheHandCursorAndAHint) {
  QList<QPushButton*> buttons = Form().findChildren<QPushButton*>();
  buttons.removeIf([this](const QPushButton* button) { return button->window() != &Form(); });  // the cut window's
  // The exact count keeps the loop from passing on too few buttons; adding or removing a picture
  // button means changing it.
  ASSERT_EQ(buttons.size(), 18);
  for (QPushButton* button : buttons) {
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << button->toolTip().toStdString();
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
  }
}

TEST_F(WindowTest, DraggingTheTitleBandMovesTheWindowAndTheRestDoesNot) {
  Form().move(100, 100);
  auto send = [this](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons) {
    // Qt reports a move with no causing button; the one held down is passed in buttons instead.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &event);
  };
  send(QEvent::MouseButtonPress, {200, 20}, {300, 120}, Qt::LeftButton);
  send(QEvent::MouseMove, {230, 30}, {330, 130}, Qt::LeftButton);
  // The pointer went 30 right and 10 down on the screen, from (300, 120) to (330, 130), and the
  // window follows by as much from (100, 100).
  EXPECT_EQ(Form().pos(), QPoint(130, 110));
  send(QEvent::MouseButtonRelease, {230, 30}, {330, 130}, Qt::NoButton);

  // A later press below the title band moves nothing.
  send(QEvent::MouseButtonPress, {200, 80}, {330, 190}, Qt::LeftButton);
  // If this press had started a drag, the window would now be at (170, 120).
  send(QEvent::MouseMove, {240, 90}, {370, 200}, Qt::LeftButton);
  EXPECT_EQ(Form().pos(), QPoint(130, 110));
}
