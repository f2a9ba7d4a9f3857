/*
 * Drives the main window and the cut window with simulated key presses and checks where the focus
 * goes, what is visible and what changes. The fixture starts the program and activates its window;
 * Press then sends a key to the open menu or the focused widget, and Settle runs the panel slides
 * to their ends. Panel checks belong after Settle, since a panel counts as open only at its final
 * position. Several tests walk a table of cases on one running window, so a case may depend on
 * what the one before it left behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/CutDialog.h"
#include "app/WindowSlides.h"
#include "app/MainWindow.h"
#include "app/panels/SettingsPanel.h"
#include "app/widgets/TimeEdit.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/Controls.h"

// The window as a keyboard user meets it: shown and active, keys pressed
// where the focus is.

namespace {

// Each test gets its own TestApp, so settings, listed files and dialog counts do not carry over
// from one test to the next.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Start());
    Form().show();
    // QApplication::focusWidget() is null while no window of the program is active, so without
    // this and the wait below Press would miss the focused control.
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }

  MainWindow& Form() { return app.Form(); }

  // Presses a key where the keyboard would send it: to an open menu, else
  // where the focus is.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // keyClick delivers to exactly the widget it is given. An open menu does not become the focus
    // widget, so it has to be looked up first; the window itself is the last resort.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &Form(), key, modifiers);
  }

  // Runs the slides that are under way to their ends.
  void Settle() {
    MainWindow& f = Form();
    // Calls the timers' step functions directly instead of waiting for them to fire. The timers
    // are looked at again after each step, so a slide started by the end of another is run too.
    // The bound keeps a slide that never ends from hanging the test; the loop then gives up
    // silently and the panel checks that follow have to notice.
    for (int i = 0; i < 2000; ++i) {
      if (f.SettingsOpenTimer.isActive()) f.SettingsOpenStep();
      else if (f.SettingsCloseTimer.isActive()) f.SettingsCloseStep();
      else if (f.ListOpenTimer.isActive()) f.ListOpenStep();
      else if (f.ListCloseTimer.isActive()) f.ListCloseStep();
      else return;
    }
  }

  // True only at the full width, so it is false while the panel is still sliding in either
  // direction.
  bool SettingsOpen() { return Form().width() == WindowSlides::kOpenWidth; }
  bool ListOpen() { return ListOf(Form()).y() == WindowSlides::kListOpenTop; }

  // The window shows the widget (or a part of it) at the widget's middle:
  // nothing lies over it there.
  bool Seen(const QWidget* widget) {
    const QPoint middle = widget->mapTo(&Form(), widget->rect().center());
    // childAt returns the innermost visible child at the point, which may be a part of the widget,
    // hence the isAncestorOf test. A middle outside the window counts as not seen.
    const QWidget* shown = Form().rect().contains(middle) ? Form().childAt(middle) : nullptr;
    return shown && (shown == widget || widget->isAncestorOf(shown));
  }

  enum class Place { Window, SettingsPanel, ListPanel };
  // isAncestorOf is false for the widget itself, so a panel passed in directly is reported as
  // Place::Window.
  Place PlaceOf(const QWidget* widget) {
    if (ListOf(Form()).isAncestorOf(widget)) return Place::ListPanel;
    if (Form().SettingsView->isAncestorOf(widget)) return Place::SettingsPanel;
    return Place::Window;
  }

  // Creates empty files clip0.mkv, clip1.mkv and so on, lists them and returns their paths. The
  // numbering restarts at each call, so a second call in the same test uses the same names again.
  QStringList AddFiles(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      QFile file(app.Dir() + QStringLiteral("clip%1.mkv").arg(i));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      paths << file.fileName();
      Form().AddVideoFile(file.fileName());
    }
    Form().RefreshFileList();
    return paths;
  }

  TestApp app;
};

}  // namespace

TEST_F(KeyboardTest, TabVisitsTheWindowButtonsInOrderAndOnlyTheControlsOfOpenPanels) {
  MainWindow& f = Form();
  AddFiles(2);  // the delete buttons are enabled from two lines on
  const QList<QWidget*> windowButtons{f.ConvertBtn, f.MakeSampleBtn, f.SetBtn, f.FileListBtn, f.MinimizeBtn, f.CloseBtn};
  // The settings panel's: "Save to"'s folder button, then the web buttons.
  const QList<QWidget*> webButtons{Control<QPushButton>(f, "SaveToChooseBtn"), Control<QPushButton>(f, "DonateBtn"),
                                   Control<QPushButton>(f, "HomeBtn"), Control<QPushButton>(f, "ShareBtn")};
  QList<QWidget*> listButtons;
  for (const char* name :
       {"AddFileBtn", "DeleteFileFromTheListBtn", "DeleteAllFileFromTheListBtn", "btFirst", "btUp", "btDown", "btLast"})
    listButtons << Control<QPushButton>(f, name);
  struct Case {
    const char* name;
    // Runs on the state the previous case left: the last case closes the list only because the
    // case before it opened it.
    std::function<void()> open;
    QList<QWidget*> buttons;  // the picture buttons Tab reaches, in order
    bool settingsReached;
    bool listReached;
  };
  // mid(0, 3) is Convert, MakeSample and Set, and mid(3) is the rest from FileList on, so the
  // settings panel's buttons are expected between Set and FileList. With the list open, mid(0, 1)
  // + mid(2, 1) leaves out MakeSample.
  const Case cases[] = {
      {"both panels closed", [] {}, windowButtons, false, false},
      {"settings panel open", [&] { f.SetBtnClick(); },
       windowButtons.mid(0, 3) + webButtons + windowButtons.mid(3), true, false},
      // The open list lies over the sample button.
      {"list open, which opens the settings panel too", [&] { f.FileListBtnClick(); },
       windowButtons.mid(0, 1) + windowButtons.mid(2, 1) + webButtons + windowButtons.mid(3, 1) + listButtons +
           windowButtons.mid(4),
       true, true},
      {"list closed again", [&] { f.FileListBtnClick(); },
       windowButtons.mid(0, 3) + webButtons + windowButtons.mid(3), true, false},
  };
  for (const Case& c : cases) {
    c.open();
    Settle();
    // The window's first stop is the convert button.
    f.ConvertBtn->setFocus(Qt::TabFocusReason);
    QList<QWidget*> buttons;
    bool settingsReached = false, listReached = false;
    // One round of Tab ends when the focus is back on the convert button; i > 0 lets the first
    // pass start there. The bound ends a round that never comes back.
    for (int i = 0; i < 100; ++i) {
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr) << c.name;
      if (i > 0 && focused == f.ConvertBtn) break;
      const Place place = PlaceOf(focused);
      settingsReached |= place == Place::SettingsPanel;
      // Counts only the lines of the list, not the panel's buttons, which the comparison of
      // buttons covers.
      listReached |= focused == &LinesOf(f);
      // Other kinds of control are not collected, but the visibility and open-panel checks below
      // still apply to them.
      if (qobject_cast<QPushButton*>(focused)) buttons << focused;
      EXPECT_TRUE(Seen(focused)) << c.name << " " << focused->metaObject()->className();
      EXPECT_TRUE(place != Place::SettingsPanel || SettingsOpen()) << c.name;
      EXPECT_TRUE(place != Place::ListPanel || ListOpen()) << c.name;
      Press(Qt::Key_Tab);
    }
    EXPECT_EQ(buttons, c.buttons) << c.name;
    EXPECT_EQ(settingsReached, c.settingsReached) << c.name;
    EXPECT_EQ(listReached, c.listReached) << c.name;
  }
}

TEST_F(KeyboardTest, AButtonReachedByTabShowsItHasTheFocus) {
  QPushButton* button = Form().SetBtn;
  // Grabbed before the focus reaches the button, to have a picture to compare with.
  const QImage unfocused = button->grab().toImage();
  Form().ConvertBtn->setFocus(Qt::TabFocusReason);
  // Two Tabs from Convert: the first reaches MakeSample, the second SetBtn.
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_NE(button->grab().toImage(), unfocused);
}

// Tab Tab Tab Space with the settings panel closed once changed two settings
// that could not be seen. Space on each control Tab reaches, other than the
// window's own buttons, whose actions are seen.
TEST_F(KeyboardTest, TabAndSpaceWithThePanelsClosedChangeNoSetting) {
  MainWindow& f = Form();
  const QList<QWidget*> ownButtons{f.ConvertBtn, f.MakeSampleBtn, f.SetBtn, f.FileListBtn, f.MinimizeBtn, f.CloseBtn};
  const QString ini = app.ReadIni();
  f.ConvertBtn->setFocus(Qt::TabFocusReason);
  // Forty Tabs go round the six window buttons more than six times, so a hidden control in the Tab
  // order would get its Space.
  for (int i = 0; i < 40; ++i) {
    if (!ownButtons.contains(QApplication::focusWidget())) Press(Qt::Key_Space);
    Press(Qt::Key_Tab);
  }
  // Comparing the whole text catches a change to any key, since every control writes its key when
  // it changes.
  EXPECT_EQ(app.ReadIni(), ini);
  EXPECT_FALSE(SettingsOpen());
}

TEST_F(KeyboardTest, EachShortcutDoesItsAction) {
  MainWindow& f = Form();
  struct Case {
    const char* name;
    std::function<void()> prepare;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void()> check;
  };
  // The expected running total of dialogs. Only the checks that expect a new dialog increment it,
  // so an extra dialog in an earlier case makes the next such comparison fail.
  int dialogs = 0;
  QSignalSpy converts(f.ConvertBtn, &QPushButton::clicked);
  const QString added = app.Dir() + QStringLiteral("added.mp4");
  QFile(added).open(QIODevice::WriteOnly);
  // The cases form one sequence and cannot be reordered: the first lists a file and opens both
  // panels, the next three work on that line until it is deleted, and the Escape cases close the
  // list, then the settings panel, then find nothing left to close.
  const Case cases[] = {
      {"Ctrl+O adds files and opens the list to show them", [&] { app.Ui.NextChoice = {added}; }, Qt::Key_O,
       Qt::ControlModifier,
       [&] {
         EXPECT_EQ(app.Ui.DialogsShown, ++dialogs);
         // A failed ASSERT inside a lambda leaves only the lambda, which is enough to protect
         // VideoAt(0) below; the remaining cases still run.
         ASSERT_EQ(f.VideoCount(), 1);
         EXPECT_EQ(f.VideoAt(0).FileName, added);
         EXPECT_TRUE(ListOpen());
         EXPECT_TRUE(SettingsOpen());
       }},
      {"Return on a line opens its cut window",
       [&] {
         LinesOf(f).setFocus(Qt::TabFocusReason);
         ListOf(f).SelectLine(0);
       },
       Qt::Key_Return, Qt::NoModifier,
       [&] {
         EXPECT_TRUE(app.WaitForAnalysis());
         EXPECT_EQ(app.Ui.ModalsShown, 1);
       }},
      {"Delete outside the list removes nothing", [&] { f.ConvertBtn->setFocus(Qt::TabFocusReason); }, Qt::Key_Delete,
       Qt::NoModifier, [&] { EXPECT_EQ(f.VideoCount(), 1); }},
      {"Delete in the list removes the selected line", [&] { LinesOf(f).setFocus(Qt::TabFocusReason); }, Qt::Key_Delete,
       Qt::NoModifier,
       [&] {
         EXPECT_EQ(f.VideoCount(), 0);
         EXPECT_EQ(LinesOf(f).model()->rowCount(), 0);
       }},
      {"Escape closes the list first", [] {}, Qt::Key_Escape, Qt::NoModifier,
       [&] {
         EXPECT_FALSE(ListOpen());
         EXPECT_TRUE(SettingsOpen());
       }},
      {"Escape then closes the settings panel", [] {}, Qt::Key_Escape, Qt::NoModifier,
       [&] { EXPECT_FALSE(SettingsOpen()); }},
      {"Escape with both closed does nothing", [] {}, Qt::Key_Escape, Qt::NoModifier,
       [&] {
         EXPECT_FALSE(SettingsOpen());
         EXPECT_FALSE(ListOpen());
       }},
      {"Ctrl+Return presses the convert button", [&] { app.Ui.NextChoice.clear(); }, Qt::Key_Return,
       Qt::ControlModifier,
       [&] {
         // The spy counts over all the cases, so this is the first click and the Ctrl+Enter case
         // expects 2.
         EXPECT_EQ(converts.count(), 1);
         EXPECT_EQ(app.Ui.DialogsShown, ++dialogs);  // nothing listed: the open dialog
       }},
      {"Ctrl+Enter too", [] {}, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
       [&] { EXPECT_EQ(converts.count(), 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    Press(c.key, c.modifiers);
    Settle();
    c.check();
  }
}

// Adding a folder, found without the list's context menu: in the add
// button's menu, and by Ctrl+Shift+O from anywhere in the window.
TEST_F(KeyboardTest, AFolderIsAddedFromTheAddButtonsMenuAndByCtrlShiftO) {
  MainWindow& f = Form();
  const QString folder = app.Dir() + QStringLiteral("videos");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString clip = folder + QStringLiteral("/clip.mkv");
  ASSERT_TRUE(QFile(clip).open(QIODevice::WriteOnly));
  app.Ui.NextFolder = folder;
  struct Case {
    const char* name;
    std::function<void()> add;
  };
  const Case cases[] = {
      {"Ctrl+Shift+O with the panels closed, which opens the list to show the files",
       [&] { Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"the add button's menu, by keyboard",
       [&] {
         f.FileListBtnClick();
         Settle();
         Control<QPushButton>(f, "AddFileBtn")->setFocus(Qt::TabFocusReason);
         Press(Qt::Key_Space);
         // The later keys must go to the menu, and Press finds it only once it is the active
         // popup.
         ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
         Press(Qt::Key_Down);
         Press(Qt::Key_Down);
         Press(Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts both cases on the same footing: without an empty list, the clip added by the first case
    // could satisfy the checks of the second.
    ListOf(f).DeleteAllFileFromTheListBtnClick();
    // Each call closes one panel, the list before the settings panel, so two rounds close both.
    for (int panel = 0; panel < 2; ++panel) {
      f.CloseTopPanel();
      Settle();
    }
    ASSERT_FALSE(SettingsOpen());
    c.add();
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(app.Ui.DialogsShown, 0);  // not the files dialog
    ASSERT_EQ(f.VideoCount(), 1);
    EXPECT_EQ(f.VideoAt(0).FileName, clip);
    EXPECT_TRUE(ListOpen());
  }
}

TEST_F(KeyboardTest, ClosingAPanelByKeyboardLeavesTheFocusOnItsToggle) {
  Form().SetBtn->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Space);
  Settle();
  ASSERT_TRUE(SettingsOpen());
  EXPECT_EQ(QApplication::focusWidget(), Form().SetBtn);
  // Moves the focus inside the panel, so that Escape is pressed on a control that is about to go
  // out of sight.
  Press(Qt::Key_Tab);
  ASSERT_EQ(PlaceOf(QApplication::focusWidget()), Place::SettingsPanel);
  Press(Qt::Key_Escape);
  // Checked before the slide has run and again after it: the focus must move as the closing starts
  // and must not be moved again by its end.
  EXPECT_EQ(QApplication::focusWidget(), Form().SetBtn);
  Settle();
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(QApplication::focusWidget(), Form().SetBtn);
}

TEST_F(KeyboardTest, TheCutWindowTakesReturnAsOkAndEscapeAsCancel) {
  const QString file = AddFiles(1).first();
  struct Case {
    Qt::Key key;
    QDialog::DialogCode result;
    // 15 is the start typed below as 00:00:15, and 65 is the length passed to ShowRange, which
    // stays the end because the test leaves it alone. Escape must store nothing.
    std::optional<CutRange> stored;
  } const cases[] = {
      {Qt::Key_Escape, QDialog::Rejected, std::nullopt},
      {Qt::Key_Return, QDialog::Accepted, CutRange{15, 65}},
  };
  CutDialog& cut = app.Cut();
  for (const Case& c : cases) {
    // Clears the range a previous case may have stored, so that each result comes from its own
    // key.
    Form().StoreCutRange(file, std::nullopt);
    cut.ShowRange(file, std::nullopt, 65);
    cut.show();
    QApplication::setActiveWindow(&cut);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cut));
    cut.StartEdit->setFocus();
    // The key is pressed while the edited field still has the focus, so Return has to take over a
    // time that was never confirmed by leaving the field.
    cut.StartEdit->SetText(QStringLiteral("00:00:15"));
    Press(c.key);
    EXPECT_FALSE(cut.isVisible()) << c.key;
    EXPECT_EQ(cut.result(), c.result) << c.key;
    EXPECT_EQ(Form().VideoAt(0).Settings.Cut, c.stored) << c.key;
  }
}

// The window once started on Minimize, unmarked, so Return put it away. It
// starts on Convert, marked: Return opens the files to convert.
TEST_F(KeyboardTest, TheWindowStartsOnTheConvertButtonWithItsMarkShown) {
  MainWindow& f = Form();
  // No setFocus call comes before this, so it sees the focus the window chose by itself.
  ASSERT_EQ(QApplication::focusWidget(), f.ConvertBtn);
  const QImage marked = f.ConvertBtn->grab().toImage();
  f.SetBtn->setFocus(Qt::OtherFocusReason);
  // Only the focus has moved between the two pictures, so a difference shows that the mark is
  // drawn.
  EXPECT_NE(f.ConvertBtn->grab().toImage(), marked);
  f.ConvertBtn->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(app.Ui.DialogsShown, 1);
  EXPECT_FALSE(f.isMinimized());
}

// Tab into a radio group lands on its checked choice, whichever way it
// comes; the arrows choose another.
TEST_F(KeyboardTest, TabLandsOnTheCheckedChoiceOfARadioGroup) {
  MainWindow& f = Form();
  f.SetBtnClick();
  Settle();
  ASSERT_TRUE(SettingsOpen());
  struct Case {
    const char* group;
    SettingsEdit check;
    // Must be at least 1, because the arrow is expected to move to checked - 1.
    int checked;
    QWidget* before;  // the stop before the group
    Qt::Key away;     // the arrow to the choice before the checked one
  } const cases[] = {
      {"FormatGroupBox", Edits::Format(1), 1, f.SetBtn, Qt::Key_Left},
      {"SubtitleGroup", Edits::SubtitleMode(2), 2, Control<QWidget>(f, "SubtitleLang"), Qt::Key_Up},
      {"SubtitleGroup", Edits::SubtitleMode(1), 1, Control<QWidget>(f, "SubtitleLang"), Qt::Key_Up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group + std::to_string(c.checked));
    f.ApplyEdit(c.check);
    const QList<QRadioButton*> buttons = Control<QWidget>(f, c.group)->findChildren<QRadioButton*>();
    // Keeps the at() calls below within range.
    ASSERT_GT(buttons.size(), c.checked);
    ASSERT_TRUE(buttons.at(c.checked)->isChecked());
    c.before->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttons.at(c.checked));
    // The dark panel shows where: a ring around the choice.
    const QWidget* ring = Control<QWidget>(*f.SettingsView, "FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    // geometry() is in the parent's coordinates, so the button's corner is mapped to SettingsView
    // to be comparable. An 8 by 8 square at that corner is enough to tell that the ring is around
    // this choice.
    EXPECT_TRUE(ring->geometry().contains(QRect(buttons.at(c.checked)->mapTo(f.SettingsView, QPoint(0, 0)), QSize(8, 8))));
    // The arrow chooses the choice before, where Tab then comes back.
    Press(c.away);
    ASSERT_EQ(QApplication::focusWidget(), buttons.at(c.checked - 1));
    EXPECT_TRUE(buttons.at(c.checked - 1)->isChecked());
    EXPECT_FALSE(buttons.at(c.checked)->isChecked());
    // The group's own index has to follow the buttons, not just their checked marks.
    EXPECT_EQ(Control<RadioGroup>(f, c.group)->ItemIndex(), c.checked - 1);
    Press(Qt::Key_Tab);
    // One Tab must leave the whole group rather than step to its next button; Backtab then has to
    // find the choice the arrow made, not the one checked at first.
    EXPECT_FALSE(buttons.contains(QApplication::focusWidget()));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), buttons.at(c.checked - 1));
  }
}
