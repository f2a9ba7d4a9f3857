/*
 * Sends Qt events to the file list of a running main window and reads back what a user would see.
 * The fixture adds two files and slides the list open, so that row 1, second.mp4, has a place on
 * screen to aim at. Hint and menu requests go to the list's viewport at that place; the range test
 * fills in the cut window directly and then reads the line's text from the model.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "app/WindowSlides.h"
#include "app/widgets/TimeEdit.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"

// The way from a line to its cut window can be found: the line's hint tells
// it, the line's context menu offers it, and a line shows the range chosen.

namespace {

class LineCut : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Start());
    // The files are created but nothing is written to them: the tests need their names and their
    // order, first.mkv at row 0 and second.mp4 at row 1.
    for (const char* name : {"first.mkv", "second.mp4"}) {
      QFile file(app.Dir() + QLatin1String(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      files << file.fileName();
      ASSERT_TRUE(Form().AddVideoFile(file.fileName()));
    }
    Form().RefreshFileList();
    Form().show();
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    Form().FileListBtnClick();
    // The slide runs on timers, so the event loop must turn until the list reaches its open
    // position; 30 seconds is only the limit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ListOf(Form()).y() == WindowSlides::kListOpenTop; }, 30000));
  }

  MainWindow& Form() { return app.Form(); }
  // visualRect answers in viewport coordinates, which is why the tests send their events to the
  // viewport and not to the list itself.
  QPoint MiddleOfLine(int row) { return LinesOf(Form()).visualRect(LinesOf(Form()).model()->index(row, 0)).center(); }
  QString LineText(int row) { return LinesOf(Form()).model()->index(row, 0).data().toString(); }

  TestApp app;
  QStringList files;
};

}  // namespace

TEST_F(LineCut, ALinesHintSaysHowItsCutWindowOpens) {
  QWidget* viewport = LinesOf(Form()).viewport();
  const QPoint place = MiddleOfLine(1);
  QHelpEvent hint(QEvent::ToolTip, place, viewport->mapToGlobal(place));
  QApplication::sendEvent(viewport, &hint);
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 30000));
  EXPECT_EQ(QToolTip::text(), QFileInfo(files.at(1)).absolutePath() + "\nOpen cut window: double-click or Return");
  QToolTip::hideText();
}

// The menu opens over a line that is not the selected one: its first choice
// opens the cut window of that line.
TEST_F(LineCut, TheLinesContextMenuOpensTheCutWindowOfTheLineUnderIt) {
  ListOf(Form()).SelectLine(0);
  QWidget* viewport = LinesOf(Form()).viewport();
  const QPoint place = MiddleOfLine(1);
  QContextMenuEvent request(QContextMenuEvent::Mouse, place, viewport->mapToGlobal(place));
  QApplication::sendEvent(viewport, &request);
  QMenu* menu = nullptr;
  // The lambda assigns menu as well as testing it: the pointer stays null until the active popup
  // is a QMenu.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30000));
  ASSERT_FALSE(menu->actions().isEmpty());
  QAction* open = menu->actions().first();
  EXPECT_EQ(open->text(), "Open cut window");
  ASSERT_TRUE(open->isEnabled());
  EXPECT_TRUE(menu->actions().contains(ListOf(Form()).findChild<QAction*>("AddFilesAction")));
  // trigger() runs the action without a mouse click, so the popup has to be closed separately.
  open->trigger();
  menu->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Ui.ModalsShown == 1; }, 30000));
  const QString shown = app.Cut().SelFileLabel->text();
  EXPECT_TRUE(shown.contains("second.mp4")) << shown.toStdString();
}

// OK in the cut window puts the range on the line, beside its name; the
// whole file is no range.
TEST_F(LineCut, ALineShowsTheRangeChosenInItsCutWindow) {
  // Length is in seconds: 65 equals a stop of 00:01:05, so the last row covers the whole file and
  // expects the bare name. Both ends share one form: a stop of one hour turns the start 0:30 into
  // 0:00:30.
  struct Case {
    const char* start;
    const char* stop;
    int length;
    const char* line;
  } const cases[] = {
      {"00:00:30", "00:00:50", 65, "second.mp4 (0:30\u20130:50)"},
      {"00:01:05", "00:12:00", 3000, "second.mp4 (1:05\u201312:00)"},
      {"01:02:03", "01:10:00", 5000, "second.mp4 (1:02:03\u20131:10:00)"},
      {"00:00:30", "01:00:00", 5000, "second.mp4 (0:00:30\u20131:00:00)"},
      {"00:00:00", "00:01:05", 65, "second.mp4"},
  };
  CutDialog& cut = app.Cut();
  // The cases reuse one line, so the last one also shows that choosing the whole file removes the
  // range left by the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    cut.ShowRange(files.at(1), Form().VideoAt(1).Settings.Cut, c.length);
    cut.show();
    cut.StartEdit->SetText(QLatin1String(c.start));
    cut.StopEdit->SetText(QLatin1String(c.stop));
    cut.OkBtn->click();
    EXPECT_FALSE(cut.isVisible());
    EXPECT_EQ(LineText(1), QString::fromUtf8(c.line));
    EXPECT_EQ(LineText(0), "first.mkv");
  }
}
