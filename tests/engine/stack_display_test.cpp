// The stack display refresh: FIX rounding in the working format, the texts that
// pass through, the drawing, and where a fault leaves the registers.
#include <gtest/gtest.h>

#include "arith/fault.hpp"
#include "engine/stack_display.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

using StackDisplayTest = EngineTest;

struct RoundingCase {
  int fix;
  const char* text;
  const char* shown;
};

TEST_F(StackDisplayTest, RoundsEveryRegisterHalfAwayFromZeroInTheWorkingFormat) {
  const RoundingCase cases[] = {
      {16, "3.1415926535897932", " 3.141592653589793"},
      {16, ".33333333333333333", " .3333333333333333"},
      {0, "2.5", " 3"},
      {0, "-2.5", "-3"},
      {0, ".49", " 0"},
      {2, "1.005", " 1"},  // the double lies just below 1.005
      {2, ".125", " .13"},
      {2, "-.125", "-.13"},
      {2, ".015", " .01"},  // a double sum would give .02
      {1, ".15", " .1"},    // a double sum would give .2
      {1, ".85", " .8"},
      {16, "1E-20", " 0"},
      {16, "6E-17", " .0000000000000001"},
      {16, "1E300", " 1D+300"},  // 1e316 on the way must not overflow
      {3, "2.71828", " 2.718"},
      {16, "1E3", " 1000"},
      {16, " 05", " 5"},
      {16, "", " 0"},
      {16, " .", " 0"},
      {16, "-.", " 0"},
      {16, "1.5E-", " 1.5"},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(std::string("FIX ") + std::to_string(c.fix) + " of \"" + c.text + "\"");
    st.fixDigits = c.fix;
    // The same text in all four registers: each is rounded on its own row.
    setStack(c.text, c.text, c.text, c.text);
    showStack(calc);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(st.reg(i), c.shown) << "register " << i;
      EXPECT_EQ(registerRow(9 + i), padded(c.shown)) << "row " << 9 + i;
    }
  }
}

TEST_F(StackDisplayTest, LeavesALoneMinusOrPointAsTyped) {
  setStack("-", ".", "-", ".");
  showStack(calc);
  EXPECT_EQ(st.X, "-");
  EXPECT_EQ(st.Y, ".");
  EXPECT_EQ(registerRow(10), padded("-"));
  EXPECT_EQ(registerRow(11), padded("."));
}

TEST_F(StackDisplayTest, ClearsTheWholeRegisterAreaAndEndsAtTheStartOfX) {
  con.moveCursor(12, 39);
  con.writeText("123456789012345678901234|frame");
  setStack("1", "2", "3", "4");
  showStack(calc);
  EXPECT_EQ(registerRow(12), padded(" 3"));
  EXPECT_EQ(screenText(12, 63, 6), "|frame");  // nothing beyond the 24 columns
  EXPECT_EQ(con.screen().cursorRow(), 10);
  EXPECT_EQ(con.screen().cursorCol(), 39);
}

TEST_F(StackDisplayTest, DigitsCutByALowFixStayCutWhenFixIsRaised) {
  setStack("1.23456", "-2.71828", "2.5", "1E-4");
  st.fixDigits = 3;
  showStack(calc);
  st.fixDigits = 16;
  showStack(calc);
  EXPECT_EQ(st.X, " 1.235");
  EXPECT_EQ(st.Y, "-2.718");
  EXPECT_EQ(st.Z, " 2.5");
  EXPECT_EQ(st.T, " 0");
}

TEST_F(StackDisplayTest, AFaultEndsTheRefreshAtTheRegisterThatFaulted) {
  setStack("7", "1E400", "8", "9");
  for (int row = 10; row <= 13; ++row) {
    con.moveCursor(row, 39);
    con.writeText("old");
  }
  EXPECT_THROW(showStack(calc), Fault);
  EXPECT_EQ(st.X, " 7");  // before the fault: rewritten and drawn
  EXPECT_EQ(registerRow(10), padded(" 7"));
  EXPECT_EQ(st.Y, "1E400");  // its row cleared, its text kept
  EXPECT_EQ(registerRow(11), padded(""));
  EXPECT_EQ(st.Z, "8");  // after it: untouched
  EXPECT_EQ(registerRow(12), padded("old"));
  EXPECT_EQ(st.T, "9");
}

TEST_F(StackDisplayTest, ATextJustBeyondTheDoubleRangeFaultsWhenReadBack) {
  setStack(" 1.797693134862316D+308");
  try {
    showStack(calc);
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_EQ(f.code(), FaultCode::Overflow);
  }
}

}  // namespace
}  // namespace morvante
