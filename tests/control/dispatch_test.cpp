// Key dispatch seen from outside: which key reaches which handler, the letter
// shortcuts with their bar row, and the keys that end or do not end the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

// One key script and the main screen it must leave. The texts carry the sign column, so a positive
// 5 is written " 5". A case leaves out a register by giving null for it.
struct DispatchCase {
  const char* what;
  const char* keys;
  const char* x;  // nullptr: not checked
  const char* y;
  const char* z;
  // Compared in each case, so a new case has to work it out: the bar starts on row 7, one Down
  // wraps it to 0 and one Up takes it to 6.
  int bar;
};

// Replays the keys from a fresh start and reads the final screen. A script given here must end on
// the main screen with the program running and no error box up.
void check(const DispatchCase& c) {
  SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
  const auto r = runReplay(c.keys);
  // Stops this case alone: the assertion returns from check, and the caller's loop goes on to the
  // next case.
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_FALSE(r.ended());
  EXPECT_FALSE(r.errorBoxShown());
  // A null pointer is no text to compare with, so the test for null has to come first.
  if (c.x) {
    EXPECT_EQ(r.shown(1), c.x);
  }
  if (c.y) {
    EXPECT_EQ(r.shown(2), c.y);
  }
  if (c.z) {
    EXPECT_EQ(r.shown(3), c.z);
  }
  EXPECT_EQ(r.barRow(), c.bar);
}

// Each character is paired with the extended key of the same number, and the expected values
// differ if the two are mixed up. After 1 Enter 2, F1 on row 7 rolls the stack to 1, 0, 0, while ;
// leaves 2 over 1. P read as cursor down would move the bar to 0. H opens the help page, so the
// Esc after it closes that page and does not end the program.
TEST(Dispatch, CharactersThatShareACodeWithAnExtendedKeyAreCharacters) {
  const DispatchCase cases[] = {
      {"P (80) is not cursor down; it leaves the result", "5<Enter>3+P2", " 2", " 8", nullptr, 7},
      {"cursor down is 0,80", "<Down>", " 0", nullptr, nullptr, 0},
      {"; (59) is not F1", "1<Enter>2;", " 2", " 1", nullptr, 7},
      {"F1 on row 7 rolls down", "1<Enter>2<F1>", " 1", " 0", " 0", 7},
      {"H (72) is not cursor up", "H<Esc>", " 0", nullptr, nullptr, 7},
      {"cursor up is 0,72", "<Up>", " 0", nullptr, nullptr, 6},
  };
  for (const auto& c : cases) check(c);
}

// The operands are unequal so that their order shows: 5 Enter 3 puts 5 in Y and 3 in X, and y - x
// is 2, not -2. The last two cases expect the typed 5 untouched, the bar still on 7 and the
// program still running.
TEST(Dispatch, ArithmeticKeysAndExtendedKeysWithTheirCodes) {
  const DispatchCase cases[] = {
      {"F5 adds", "5<Enter>3<F5>", " 8", " 0", nullptr, 7},
      {"F6 subtracts y - x", "5<Enter>3<F6>", " 2", nullptr, nullptr, 7},
      {"F7 multiplies", "5<Enter>3<F7>", " 15", nullptr, nullptr, 7},
      {"F8 divides y / x", "6<Enter>3<F8>", " 2", nullptr, nullptr, 7},
      {"+ adds", "5<Enter>3+", " 8", nullptr, nullptr, 7},
      {"- subtracts, never changes a sign", "5<Enter>3-", " 2", nullptr, nullptr, 7},
      {"* multiplies", "5<Enter>3*", " 15", nullptr, nullptr, 7},
      {"/ divides", "6<Enter>3/", " 2", nullptr, nullptr, 7},
      {"Alt+X (0,45) subtracts", "5<Enter>3<Alt-x>", " 2", nullptr, nullptr, 7},
      {"Alt+V (0,47) divides", "6<Enter>3<Alt-v>", " 2", nullptr, nullptr, 7},
      {"0,43 adds", "5<Enter>3<ext 43>", " 8", nullptr, nullptr, 7},
      {"0,42 multiplies", "5<Enter>3<ext 42>", " 15", nullptr, nullptr, 7},
      {"keys of no row are ignored", "5<F9><F10><F11><F12><Home><End><Left><Right><PgUp><PgDn><Ins><Del>",
       " 5", " 0", nullptr, 7},
      {"Ctrl+C is only a control character", "5<Ctrl-c>", " 5", " 0", nullptr, 7},
  };
  for (const auto& c : cases) check(c);
}

// Several cases first move the bar off row 7, so a shortcut that depended on the bar's row, or
// moved the bar, would fail. Case tells r from R and c from C, but not s, d or e. From 1 Enter 2
// the stack is 2, 1, 0, 0: r gives 1, 0, 0 with the 2 gone to the bottom, and R brings the bottom
// 0 into X, giving 0, 2, 1.
TEST(Dispatch, ShortcutsRunTheirRowsOperationAndLeaveTheBarWhereItWas) {
  const DispatchCase cases[] = {
      {"S swaps with the bar on row 2", "<Up><Up><Up><Up><Up>1<Enter>2S", " 1", " 2", nullptr, 2},
      {"s swaps too", "<Down>1<Enter>2s", " 1", " 2", nullptr, 0},
      {"r rolls down", "<Down>1<Enter>2r", " 1", " 0", " 0", 0},
      {"R rolls up", "<Down>1<Enter>2R", " 0", " 2", " 1", 0},
      {"c clears X", "<Up>5c", " 0", " 0", nullptr, 6},
      {"C clears every register", "<Up>1<Enter>2C", " 0", " 0", " 0", 6},
      {"D deletes X", "1<Enter>2<Enter>3D", " 2", " 1", " 0", 7},
      {"d deletes X", "1<Enter>2<Enter>3d", " 2", " 1", " 0", 7},
      {"E starts an exponent", "2E3<Enter>", " 2000", " 2000", nullptr, 7},
      {"e starts an exponent too", "2e3<Enter>", " 2000", " 2000", nullptr, 7},
      {"backspace edits X", "12<BS>", " 1", nullptr, nullptr, 7},
  };
  for (const auto& c : cases) check(c);
}

// Last X is not on the main stack, so each script goes to row 5 and presses F1, which pushes it
// into X. After 1, 2, 3 and D the stack is 2, 1 and the recall gives 0, 2, 1; had D copied X
// first, a 3 would be on top.
TEST(Dispatch, ShortcutsSkipOrKeepTheLastXCopyAsTheirRowsKeysDo) {
  const DispatchCase cases[] = {
      // lstx after D recalls the lastX from before the deletion (start-up's 0) ...
      {"D keeps lastX", "1<Enter>2<Enter>3D<Up><Up><F1>", " 0", " 2", " 1", 5},
      // ... after F4 on row 5 it recalls the deleted X.
      {"F4 on row 5 copies X first", "1<Enter>2<Enter>3<Up><Up><F4><F1>", " 3", " 2", " 1", 5},
      {"C keeps lastX", "5<Enter>C<Up><Up><F1>", " 0", nullptr, nullptr, 5},
      {"F2 on row 6 copies X first", "5<Enter><Up><F2><Up><F1>", " 5", nullptr, nullptr, 5},
      {"c copies X as F3 on row 7 does", "5c<Up><Up><F1>", " 5", " 0", nullptr, 5},
  };
  for (const auto& c : cases) check(c);
}

// A stray key after a result must not let the next digits join it.
TEST(Dispatch, AKeyNumberEntryDoesNotTakeLeavesTheResultAndRingsOnce) {
  struct Case {
    const char* keys;
    const char* x;
    const char* y;
  };
  // 2 Enter 3 + leaves 5, then comes the stray key. The next digit must push that 5 into Y and
  // start a new number: 4 and + then give 9. In the second case 16 over 5 shows that the new
  // digits still join each other.
  const Case cases[] = {
      {"2<Enter>3+ 4+", " 9", " 0"},
      {"2<Enter>3+=16", " 16", " 5"},
      {"2<Enter>3+q4", " 4", " 5"},
      {"2<Enter>3+,4", " 4", " 5"},
      {"2<Enter>3+<lt>4", " 4", " 5"},
      {"2<Enter>3+<code 200>4", " 4", " 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = runReplay(c.keys);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.shown(1), c.x);
    EXPECT_EQ(r.shown(2), c.y);
    // Exactly one: the stray key rings, and the digits and + after it do not.
    EXPECT_EQ(r.beeps(), 1);
  }
}

// The help page and the error box each use up the Esc that closes them, so it takes a second one,
// read by the main screen, to end the program. A half-typed number does not use up an Esc.
TEST(Dispatch, EscapeEndsTheProgramOnlyFromTheMainLoop) {
  EXPECT_TRUE(runReplay("<Esc>").ended());
  EXPECT_TRUE(runReplay("12.5E<Esc>").ended()) << "in the middle of typing a number";

  const auto atHelp = runReplay("H<Esc>");
  EXPECT_FALSE(atHelp.ended());
  EXPECT_EQ(atHelp.at(2, 37, 6), "      ") << "the help page is closed";
  EXPECT_TRUE(runReplay("H<Esc><Esc>").ended());

  const auto atErrorBox = runReplay("1<Enter>0/<Esc>");
  EXPECT_FALSE(atErrorBox.ended());
  EXPECT_FALSE(atErrorBox.errorBoxShown());
  EXPECT_TRUE(runReplay("1<Enter>0/<Esc><Esc>").ended());
}

}  // namespace
}  // namespace morvante
