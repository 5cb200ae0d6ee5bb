// Number entry driven key by key from start-up: how the two flags decide between
// lifting, replacing and appending, the editing keys, and the bound on X.
#include <gtest/gtest.h>

#include "arith/fault.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

using NumberEntryTest = EngineTest;

// A row passes when the registers and both flags match after its script. Z is checked because a
// second lift shows up there: after "2\r3+\r4" Enter copies the 5 into Y and the digit lifts
// again, so Z holds 5 too.
struct EntryCase {
  const char* name;
  const char* script;  // see EngineTest::keys
  // Register text keeps its first place for the sign, a space or a minus, so a typed 2 reads " 2".
  // A lone point or exponent letter goes in without that space.
  const char* x;
  const char* y;
  const char* z;
  // While set, the next entry character pushes the stack before it starts a new X: after "2\r3+" a
  // 4 moves the 5 into Y.
  bool liftPending;
  // While this is set and no lift is pending, the next entry character overwrites X and leaves Y
  // alone: after "2\r" a 3 gives X 3, Y 2.
  bool replaceX;
};

TEST_F(NumberEntryTest, KeyScriptsFromStartUpLeaveTheStackAndFlags) {
  const EntryCase cases[] = {
      {"first digit lifts the start-up zero", "2", " 2", " 0", " 0", false, false},
      {"later digits append to the text form", "53", " 53", " 0", " 0", false, false},
      {"a leading zero stays in the text", "05", " 05", " 0", " 0", false, false},
      {"a lone point stays a point", ".", ".", " 0", " 0", false, false},
      {"digits after a lone point", ".5", ".5", " 0", " 0", false, false},
      {"the road of 2 Enter 3 F5", "2\r3+", " 5", " 0", " 0", true, false},
      {"Enter then a digit replaces without a lift", "2\r3", " 3", " 2", " 0", false, false},
      {"Enter after an operation lifts, and so does the digit", "2\r3+\r4", " 4", " 5", " 5", false, false},
      {"a non-entry key leaves a result to be lifted", "2\r3+ 4", " 4", " 5", " 0", false, false},
      {"a non-entry key leaves Enter's lift of a result", "2\r3+\r 4", " 4", " 5", " 5", false, false},
      {"a letter at start-up: the digit still lifts the zero", "x5", " 5", " 0", " 0", false, false},
      {"a non-entry key while typing adds nothing", "1 2", " 12", " 0", " 0", false, false},
      {"the exponent key appends to a result, the digit lifts it", "2\r3+E4", " 4", " 5", " 0", false, false},
      {"backspace down to nothing", "5\b\b", "", " 0", " 0", false, false},
      {"backspace on empty X puts zero back", "5\b\b\b", " 0", " 0", " 0", false, false},
      {"Enter on empty X puts zero back without a lift", "7\r5\b\b\r", " 0", " 7", " 0", false, false},
      {"an entry character replaces the empty X", "7\r5\b\b3", " 3", " 7", " 0", false, false},
      {"the exponent key on an empty X", "5\b\bE", "E", " 0", " 0", false, false},
      {"Enter sets replaceX only", "7\r", " 7", " 7", " 0", false, true},
      {"chs while typing negates", "5~", "-5", " 0", " 0", false, false},
      {"digits append to the negated text", "5~3", "-53", " 0", " 0", false, false},
      {"backspace of a negative leaves the minus", "5~\b", "-", " 0", " 0", false, false},
      {"chs on a typed exponent adds its minus", "2E~", " 2E-", " 0", " 0", false, false},
      {"a second chs takes it away", "2E~~", " 2E", " 0", " 0", false, false},
      {"exponent digits after chs", "2E~3", " 2E-3", " 0", " 0", false, false},
      {"chs keeps exponent digits already typed", "2E3~", " 2E-3", " 0", " 0", false, false},
      {"and takes the minus away again", "2E3~~", " 2E3", " 0", " 0", false, false},
      {"a minus typed before the digits goes, the digits stay", "2E~3~", " 2E3", " 0", " 0", false, false},
      {"digits typed after chs on exponent digits append", "1E5~5", " 1E-55", " 0", " 0", false, false},
      {"clx leaves X empty", "7\r8#", "", " 7", " 0", false, false},
      {"clx then Enter gives zero, no lift", "7\r8#\r", " 0", " 7", " 0", false, false},
      {"clx then a digit replaces the empty X", "7\r8#5", " 5", " 7", " 0", false, false},
      {"clx after an operation: the digit lifts the empty X", "7\r8+#5", " 5", " 0", " 0", false, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.script + "\"");
    // Flags left by the previous script would change how the first key acts, so each row starts
    // from the start-up state. The screen is not reset here.
    st = CalcState{};
    keys(c.script);
    EXPECT_EQ(st.X, c.x);
    EXPECT_EQ(st.Y, c.y);
    EXPECT_EQ(st.Z, c.z);
    EXPECT_EQ(st.liftPending, c.liftPending);
    EXPECT_EQ(st.replaceX, c.replaceX);
  }
}

// Each printable character that is not part of a number, after a result, in the
// middle of typing and after Enter: nothing in the state or on the screen moves,
// and the bell rings once for it.
TEST_F(NumberEntryTest, ACharacterThatIsNotEntryChangesNothingAndRingsOnce) {
  // The scripts leave, in turn, a pending lift, half-typed text, replaceX set, and an X emptied by
  // clx.
  const char* before[] = {"2\r3+", "12.5", "7\r", "7\r8#"};
  for (const char* script : before) {
    // Counting in int lets the loop end, as a char can't reach 256. Codes below 32 are left out
    // because backspace and Enter are among them and do edit X.
    for (int code = 32; code < 256; ++code) {
      const char c = static_cast<char>(code);
      if (std::string_view("0123456789.Ee").find(c) != std::string_view::npos) continue;
      SCOPED_TRACE(std::string("code ") + std::to_string(code) + " after \"" + script + "\"");
      st = CalcState{};
      keys(script);
      const CalcState was = st;
      const ScreenRows panel = con.saveRows(1, 25);
      const int beeps = con.beeps();
      // The character goes straight to onTypedChar, not through keys, where a '+' in a script
      // performs the addition. Here '+', '~' and '#' are plain characters that must change
      // nothing.
      onTypedChar(calc, c);
      EXPECT_EQ(st.X, was.X);
      EXPECT_EQ(st.Y, was.Y);
      EXPECT_EQ(st.liftPending, was.liftPending);
      EXPECT_EQ(st.replaceX, was.replaceX);
      EXPECT_TRUE(con.saveRows(1, 25) == panel);
      EXPECT_EQ(con.beeps(), beeps + 1);
    }
  }
}

TEST_F(NumberEntryTest, EntryKeysNeverTouchLastX) {
  st.lastX = "keep";
  // The third of the last four backspaces meets an empty X and puts zero back, so that path is
  // covered along with digits, exponent, Enter and ignored characters.
  keys("12.5E3\b\r4 x\b\b\b\b\r");
  EXPECT_EQ(st.lastX, "keep");
}

TEST_F(NumberEntryTest, EchoesXAsItGrowsAndClearsItsRowOnBackspace) {
  keys("53");
  EXPECT_EQ(registerRow(10), padded(" 53"));
  keys(".7E");
  EXPECT_EQ(registerRow(10), padded(" 53.7E"));
  keys("\b\b\b");
  EXPECT_EQ(registerRow(10), padded(" 53"));
  EXPECT_EQ(con.screen().cursorRow(), 10);
  // X is drawn from column 39 and " 53" takes three columns, so the cursor rests at 39 + 3 = 42.
  EXPECT_EQ(con.screen().cursorCol(), 42);  // the backspace echo writes no line end
}

TEST_F(NumberEntryTest, TypingGrowsXToTwentyFourCharactersAndRefusesMoreWithTheBell) {
  // A frame at column 63 and panel text on row 11 that no echo may reach.
  con.moveCursor(10, 63);
  con.writeText("|");
  con.moveCursor(11, 1);
  con.writeText("panel");
  keys("1234567890123456789012");  // " 1" and 21 more digits: 23 characters
  keys("3");
  // The refusals below mean nothing unless X is exactly full, so a wrong length ends the test
  // here.
  ASSERT_EQ(st.X.size(), kMaxEntryLength);
  const std::string full = st.X;

  const char* refused[] = {"4", ".", "E", "e"};
  for (const char* key : refused) {
    SCOPED_TRACE(std::string("key ") + key);
    const int beeps = con.beeps();
    keys(key);
    EXPECT_EQ(st.X, full);
    EXPECT_EQ(con.beeps(), beeps + 1);
    EXPECT_FALSE(st.liftPending);
    EXPECT_FALSE(st.replaceX);
  }
  // X fills columns 39 to 62, and the 25th character read is the frame at column 63.
  EXPECT_EQ(screenText(10, 39, 25), full + "|");
  EXPECT_EQ(screenText(11, 1, 5), "panel");

  // Keys that shorten or replace X are never refused.
  keys("\b");
  EXPECT_EQ(st.X.size(), kMaxEntryLength - 1);
  // The 9 fills X to the bound again, yet Enter and the 8 still work. The refresh after Enter
  // rounds the 23 digits in Y to 16, hence the exponent 22.
  keys("9\r8");
  EXPECT_EQ(st.X, " 8");
  EXPECT_EQ(st.Y, " 1.234567890123457D+22");
}

TEST_F(NumberEntryTest, ChsRefusesTheMinusThatWouldGrowXPastTheBound) {
  keys("12345678901234567890E5");  // " 1" and 19 more digits, "E5": 23 characters
  keys("~");                       // the minus makes 24
  ASSERT_EQ(st.X.size(), kMaxEntryLength);
  // Index 0 is the space and 1 to 20 are the digits, so the tail from 20 starts with the last
  // digit.
  EXPECT_EQ(st.X.substr(20), "0E-5");
  const int beeps = con.beeps();
  keys("~");  // taking the minus away shortens X
  EXPECT_EQ(st.X.substr(20), "0E5");
  EXPECT_EQ(con.beeps(), beeps);

  // Set directly, because typed digits would bring a leading space. 22 ones and "E5" make 24
  // characters, so a minus would be the 25th.
  st.X = std::string(kMaxEntryLength - 2, '1') + "E5";
  keys("~");
  EXPECT_EQ(st.X, std::string(kMaxEntryLength - 2, '1') + "E5");
  EXPECT_EQ(con.beeps(), beeps + 1);
}

// A frame at column 63 that no echo may reach, and a longer earlier text under X.
TEST_F(NumberEntryTest, TheEchoOfXClearsTheRestOfItsFieldUpToTheFrame) {
  struct Case { const char* name; const char* script; const char* shown; };
  const Case cases[] = {
      {"clx, then the exponent key", "7\r8#E", "E"},
      {"a long result, clx, then the exponent key", "7\r1E22*#E", "E"},
      {"chs on a typed exponent and its digits", "1E55~", " 1E-55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.script + "\"");
    st = CalcState{};
    con.moveCursor(10, 39);
    // The old text is exactly 24 characters, which puts the bar at column 63. Any part of it the
    // echo fails to clear shows up in the comparison.
    con.writeText("old text wider than this|");
    keys(c.script);
    EXPECT_EQ(screenText(10, 39, 25), padded(c.shown) + "|");
  }
}

TEST_F(NumberEntryTest, AFaultInTheFirstCharactersRefreshLeavesLiftPendingAsItWas) {
  // 1E400 is beyond the range of a double, so the refresh throws when it reaches Z. By then the
  // stack has moved and the 5 is in X, but liftPending keeps its start-up value of true.
  st.Y = "1E400";  // lifted into Z by the digit, where the refresh meets it
  EXPECT_THROW(keys("5"), Fault);
  EXPECT_EQ(st.X, " 5");
  EXPECT_EQ(st.Z, "1E400");
  EXPECT_FALSE(st.replaceX);
  EXPECT_TRUE(st.liftPending);
}

TEST_F(NumberEntryTest, AFaultInEntersRefreshLeavesReplaceXAsItWas) {
  st.X = "1E400";
  // With no lift pending at the start, this is a plain Enter, which would end with replaceX set if
  // the refresh succeeded.
  st.liftPending = false;
  EXPECT_THROW(keys("\r"), Fault);
  EXPECT_EQ(st.Y, "1E400");  // the lift is done
  EXPECT_FALSE(st.replaceX);
}

}  // namespace
}  // namespace morvante
