// Undo and redo as a user meets them: after sessions with every kind of key, each
// "u" gives back exactly the screen before the step it takes back, and each "U"
// the screen after it, colours and cursor included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

// What a user sees: the cells, their colours and the cursor; the bell count of
// the status line is left out, since a refused undo rings it.
struct Seen {
  std::vector<std::string> text;
  std::vector<std::string> colours;
  std::string cursor;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "\n";
  for (const std::string& row : s.text) *os << row << "\n";
  for (const std::string& row : s.colours) *os << row << "\n";
  *os << s.cursor;
}

Seen seenAfter(const std::string& keys) {
  const auto r = runReplay(keys);
  EXPECT_EQ(r.status, 0) << r.errors;
  return {r.text, r.colours, r.statusLine.substr(0, r.statusLine.find(" beeps"))};
}

std::string times(int n, const char* key) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}

std::string up(int n) { return times(n, "<Up>"); }
std::string down(int n) { return times(n, "<Down>"); }

// A session as its steps: each entry is one step's keys, then the bar moves that
// follow it, which are no step of their own.
void expectWalkBackAndForth(const std::vector<std::string>& steps) {
  std::string all;
  std::vector<Seen> after{seenAfter("")};
  for (const std::string& step : steps) {
    all += step;
    after.push_back(seenAfter(all));
  }
  const int n = static_cast<int>(steps.size());
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE("undo " + std::to_string(k) + " after " + all);
    EXPECT_EQ(seenAfter(all + times(k, "u")), after[n - k]);
  }
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE("redo " + std::to_string(k) + " after " + all);
    EXPECT_EQ(seenAfter(all + times(n, "u") + times(k, "U")), after[k]);
  }
  const auto past = runReplay(all + times(n + 1, "u") + times(n + 1, "U"));
  EXPECT_EQ(past.statusLine.substr(past.statusLine.find("beeps")), "beeps 2 ended no")
      << "one bell at each end of the history";
}

TEST(UndoRedo, TypingEnterAndEveryFunctionRowWalkBackAndForth) {
  expectWalkBackAndForth({
      "2",
      "<Enter>",
      "3E2<BS>1<F4>" + up(7),  // one number, chs while typing included
      "<F4><Down>",            // y^x, row 0
      "<F3><Down>",            // ln, row 1
      "<F1><Down>",            // sin, row 2
      "<F3><Down>",            // atan, row 3
      "<F4><Down>",            // frc, row 4
      "<F1><Down>",            // lstx, row 5
      "<F3><Down>",            // sto, row 6
      "<F2>",                  // swap, row 7
      "<F4>",                  // chs of a result is a step of its own
      "<F3>",                  // clx
      "7",
      "/",
  });
}

TEST(UndoRedo, ShortcutsFixAndTheAngleUnitWalkBackAndForth) {
  expectWalkBackAndForth({
      "1", "<Enter>", "2", "<Enter>", "3",
      "R", "r", "S", "s", "D", "c", "9", "C",
      "5" + up(4), "<F4>" + up(1),  // fix 5, then the bar to row 2
      "30", "<F1>" + down(3),       // sin 30 in degrees
      "<F3>",                       // rad
      "1" + up(2), "<F1>" + down(2),  // asin 1 in radians
      "<F2>" + down(2),             // DEG again
      "<paste>2.5E-3</paste>", "*",
  });
}

TEST(UndoRedo, AFaultIsOneStepAndUndoAfterItsBoxGivesBackTheScreenBefore) {
  expectWalkBackAndForth({
      "6" + up(3),
      "<Enter>",
      "0",
      "/x",                        // division by zero, the box dismissed
      "20" + up(4), "<F4>x",       // fix 20 faults; the bar comes back to row 7
      "1E400", "<Enter>x",         // beyond the double range
      "-",
  });
}

TEST(UndoRedo, ANewChangeClearsRedoAndABarMoveDoesNot) {
  const auto moved = runReplay("2<Enter>3+u<Up>U");
  EXPECT_EQ(moved.shown(1), " 5");
  EXPECT_EQ(moved.barRow(), 7) << "redo gives back the bar where the step left it";
  const auto changed = runReplay("2<Enter>3+u4U");
  EXPECT_EQ(changed.shown(1), " 34");
  EXPECT_TRUE(changed.statusLine.ends_with("beeps 1 ended no")) << changed.statusLine;
}

// A key that faults is a new step, so it clears what there was to redo; keys
// that change nothing (the bar, a key number entry does not take) do not.
TEST(UndoRedo, AFaultStraightAfterAnUndoClearsRedoAndAKeyThatChangesNothingDoesNot) {
  const std::string undone = "2<Enter>0+u";  // X 0, Y 2, and the sum to redo
  const auto faulted = runReplay(undone + "/xU");
  EXPECT_FALSE(faulted.errorBoxShown());
  EXPECT_EQ(faulted.shown(1), " 0");
  EXPECT_EQ(faulted.beeps(), 1) << "nothing to redo";
  const auto backOverTheFault = runReplay(undone + "/xu");
  EXPECT_EQ(backOverTheFault.shown(1), " 0");
  EXPECT_EQ(backOverTheFault.shown(2), " 2");
  EXPECT_EQ(backOverTheFault.beeps(), 0);

  for (const char* nothing : {"<Up><Down>", "=", " "}) {
    SCOPED_TRACE(nothing);
    const auto redone = runReplay(undone + nothing + "U");
    EXPECT_EQ(redone.shown(1), " 2");
    EXPECT_EQ(redone.shown(2), " 0");
  }
}

TEST(UndoRedo, URefusedLeavesTheLiftFlagAsItWas) {
  // The letters cleared the lift flag before they had a use: 4 would then have
  // been appended to the 5.
  const auto r = runReplay("2<Enter>3+U4");
  EXPECT_EQ(r.shown(1), " 4");
  EXPECT_EQ(r.shown(2), " 5");
  EXPECT_EQ(r.statusLine, "cursor 10,39 beeps 1 ended no");
}

TEST(UndoRedo, KeepsAHundredStepsAndDropsTheOldest) {
  const std::string hundredAndOne = times(101, "1<Enter>");
  const auto all = runReplay(hundredAndOne + times(101, "u"));
  EXPECT_EQ(all.statusLine, "cursor 10,39 beeps 1 ended no");
  EXPECT_EQ(all.shown(1), " 1") << "the first Enter's step is the one dropped";
}

}  // namespace
}  // namespace morvante
