// The screen model's writing rules: wrap, line break, scrolling, colours.
#include "console/screen_model.hpp"

#include <gtest/gtest.h>

#include <string>

namespace morvante {
namespace {

// Reads columns 1 to kCols, blanks included, so comparing with an 80-character string also shows
// stray characters left after the text.
std::string rowText(const ScreenModel& s, int row) {
  std::string out;
  for (int c = 1; c <= kCols; ++c) out += static_cast<char>(s.cell(row, c).ch);
  return out;
}

TEST(ScreenModel, BackgroundAbove7ShowsAsThatMinus8) {
  ScreenModel s;
  // The colours go in before the clear because the clear fills the cells with them; background 15
  // becomes 15 - 8 = 7.
  s.setColours(0, 15);
  s.clearScreen();
  EXPECT_EQ(s.cell(5, 5).fg, 0);
  EXPECT_EQ(s.cell(5, 5).bg, 7);
}

TEST(ScreenModel, FullLastRowDoesNotScroll) {
  ScreenModel s;
  s.clearScreen();
  s.moveCursor(1, 1);
  s.writeText("top");
  s.moveCursor(25, 1);
  // The 80th character fills column 80 and leaves the wrap pending. Breaking there at once would
  // scroll "top" off row 1.
  s.writeText(std::string(80, 'z'));
  EXPECT_EQ(rowText(s, 25), std::string(80, 'z'));
  EXPECT_EQ(rowText(s, 1).substr(0, 3), "top");
  EXPECT_TRUE(s.wrapPending());
}

TEST(ScreenModel, EightyCharactersThenLineBreakGoToNextRow) {
  ScreenModel s;
  s.clearScreen();
  // The line break uses up the pending wrap, so the cursor ends on row 2, not row 3.
  s.writeLine(std::string(80, 'a'));
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorCol(), 1);
  EXPECT_EQ(rowText(s, 2), std::string(80, ' '));
}

TEST(ScreenModel, TextTooLongForTheRowStartsOnTheNextRow) {
  ScreenModel s;
  s.clearScreen();
  s.moveCursor(10, 39);
  // Columns 39 to 80 hold 42 characters, so all 50 move down together and none stay on row 10.
  s.writeText(std::string(50, 'q'));
  EXPECT_EQ(rowText(s, 10), std::string(80, ' '));
  EXPECT_EQ(rowText(s, 11), std::string(50, 'q') + std::string(30, ' '));
}

TEST(ScreenModel, LineBreakOnRow24ScrollsRowsAboveButNotRow25) {
  ScreenModel s;
  s.clearScreen();
  s.moveCursor(2, 1);
  s.writeText("second");
  s.moveCursor(25, 1);
  s.writeText("bottom");
  s.moveCursor(24, 1);
  // Rows 1 to 24 move up one.
  s.writeLine("last");
  EXPECT_EQ(rowText(s, 1).substr(0, 6), "second");
  EXPECT_EQ(rowText(s, 23).substr(0, 4), "last");
  EXPECT_EQ(rowText(s, 24), std::string(80, ' '));
  EXPECT_EQ(rowText(s, 25).substr(0, 6), "bottom");
  EXPECT_EQ(s.cursorRow(), 24);
}

TEST(ScreenModel, PendingWrapBreaksBeforeTheNextCharacterAndMoveDropsIt) {
  ScreenModel s;
  s.clearScreen();
  s.moveCursor(3, 80);
  s.writeText("a");
  EXPECT_TRUE(s.wrapPending());
  EXPECT_EQ(s.cursorCol(), 80);
  s.writeText("b");
  EXPECT_EQ(s.cell(4, 1).ch, 'b');
  s.moveCursor(5, 80);
  s.writeText("c");
  s.moveCursor(6, 1);
  EXPECT_FALSE(s.wrapPending());
}

}  // namespace
}  // namespace morvante
