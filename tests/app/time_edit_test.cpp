/*
 * Checks the editing rules of TimeEdit, which holds six digit places split by two fixed colons.
 * Values arrive through SetText() or through simulated key presses, and the tests compare Text(),
 * which keeps spaces, with displayText(), which shows zeros in their place.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/widgets/TimeEdit.h"
#include "tests/common/QtPrinters.h"

// The cut window's time edit: unfilled places show "0" and read as blanks.

TEST(TimeEdit, UnfilledPlacesShowZeroAndReadAsBlanks) {
  TimeEdit edit;
  EXPECT_EQ(edit.Text(), TimeEdit::EmptyText());
  EXPECT_EQ(edit.displayText(), QStringLiteral("00:00:00"));
  edit.SetText(QStringLiteral("01:32:10"));
  EXPECT_EQ(edit.Text(), QStringLiteral("01:32:10"));
  // A blank may stand before a digit in the same pair: " 1" reads back unchanged but is displayed
  // as "01".
  edit.SetText(QStringLiteral(" 1: 5:  "));
  EXPECT_EQ(edit.Text(), QStringLiteral(" 1: 5:  "));
  EXPECT_EQ(edit.displayText(), QStringLiteral("01:05:00"));
}

// Cursor positions count the colons, so 3 is the first minute place and 6 the first second place.
// Typing "123456" from 0 passes positions 2 and 5 without using up a digit.
TEST(TimeEdit, TypingFillsThePlaceAtTheCursor) {
  struct Case {
    const char* name;
    int cursor;
    QString keys;  // digits and letters typed
    QString text;  // Text() afterwards
  } const cases[] = {
      {"minutes only", 3, "15", "  :15:  "},
      {"the colon is skipped", 0, "123456", "12:34:56"},
      {"a digit past the last place is dropped", 0, "1234567", "12:34:56"},
      {"a typed zero counts as filled", 6, "0", "  :  :0 "},
      {"letters and signs are ignored", 0, "a-b:", "  :  :  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeEdit edit;
    edit.setCursorPosition(c.cursor);
    QTest::keyClicks(&edit, c.keys);
    EXPECT_EQ(edit.Text(), c.text);
  }
}

TEST(TimeEdit, BackspaceDeleteAndSelectionBlankPlaces) {
  TimeEdit edit;
  QTest::keyClicks(&edit, QStringLiteral("12"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), QStringLiteral("1 :  :  "));

  edit.SetText(QStringLiteral("12:34:56"));
  edit.setCursorPosition(2);  // before the colon: Delete blanks the next place
  QTest::keyClick(&edit, Qt::Key_Delete);
  // Places are blanked, not removed: the 3 becomes a space and the 4 stays where it was.
  EXPECT_EQ(edit.Text(), QStringLiteral("12: 4:56"));

  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), TimeEdit::EmptyText());
  EXPECT_EQ(edit.displayText(), QStringLiteral("00:00:00"));
}
