// Faults and their recovery: the state a fault leaves, the bar back on row 7,
// any number of faults in a row, and registers beyond the double range.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "engine/calc_state.hpp"
#include "engine/register_saturation.hpp"
#include "numtext/number_text.hpp"
#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

// The largest double is 1.7976931348623157E308. Rounded to sixteen digits it would end in 316 and
// lie beyond the range, so the readable text is cut to end in 315.
const std::string kSat(kLargestReadableText);
const std::string kNegSat(kLargestReadableNegativeText);

// Trailing blanks are kept, so a comparison has to count them; a search with find does not.
std::string rowText(const ScreenModel& s, int row, int col, int width) {
  std::string out;
  for (int c = col; c < col + width; ++c) out += static_cast<char>(s.cell(row, c).ch);
  return out;
}

// Keys from a list; notes each wait that happens with the error box on screen and
// the frame address of that wait, to show that recovery does not nest.
class WatchingBackend : public ConsoleBackend {
 public:
  void push(char key) { keys_.push_back(Key::character(static_cast<unsigned char>(key))); }
  // The screen is looked at before a key is taken, so a box that comes up when the keys have run
  // out is still counted.
  KeyEvent nextKey(const ScreenModel& screen) override {
    if (rowText(screen, 11, 23, 36).find("OUCH!") != std::string::npos) {
      ++boxes;
      // The address falls as calls nest deeper. Waits reached through the same chain of calls get
      // the same address, whichever fault they belong to.
      const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
      // Only the first and the latest address are kept; growth by even one frame per fault would
      // leave them far apart after thousands of boxes.
      if (boxes == 1) firstFrame = frame;
      lastFrame = frame;
    }
    if (keys_.empty()) throw InputExhausted{};
    KeyEvent k = keys_.front();
    keys_.pop_front();
    return k;
  }
  int boxes = 0;
  std::uintptr_t firstFrame = 0;
  std::uintptr_t lastFrame = 0;

 private:
  std::deque<KeyEvent> keys_;
};

TEST(ErrorTrap, TwentyThousandFaultsInARowUseTheStackOfOneAndLeaveAWorkingCalculator) {
  constexpr int kFaults = 20000;
  WatchingBackend backend;
  for (int i = 0; i < kFaults; ++i)
    for (char k : {'0', '\r', '/', ' '}) backend.push(k);  // 0 Enter / : 0 / 0, then a key
  // An ordinary sum after the last fault, to show that the calculator still works.
  for (char k : {'2', '\r', '3', '+'}) backend.push(k);
  Console console(backend);
  // The script holds no Esc, so running out of keys is the expected way out of the program.
  EXPECT_THROW(runProgram(console), InputExhausted);
  EXPECT_EQ(backend.boxes, kFaults);
  EXPECT_EQ(backend.firstFrame, backend.lastFrame) << "recovery nests deeper with every fault";
  // Sign blank, digit, blank: the third cell proves that X is 5 and not a longer number starting
  // with 5.
  EXPECT_EQ(rowText(console.screen(), 10, 39, 3), " 5 ");
}

// The keys run out once at the main screen and once while the error box waits, after 1 / 0. In
// both places the exception must reach the caller and not be taken for a calculator fault.
TEST(ErrorTrap, RunningOutOfKeysPassesThroughTheTrap) {
  for (const char* keys : {"", "1\r0/"}) {
    SCOPED_TRACE(keys);
    MemoryBackend backend;
    for (const char* k = keys; *k; ++k) backend.push(Key::character(static_cast<unsigned char>(*k)));
    Console console(backend);
    EXPECT_THROW(runProgram(console), InputExhausted);
    EXPECT_FALSE(backend.closed());
  }
}

TEST(ErrorTrap, AFaultKeepsTheStateAsItWasAndBringsTheBarBackToRow7) {
  // 3 Enter 1 + leaves lastX at 1; the division by zero then copies the zero.
  const auto box = runReplay("3<Enter>1+0<Up><Up><Up><Up>/");
  // 3 + 1 leaves 4, the typed 0 pushes it into Y, and four Ups take the bar from 7 to 3 before the
  // division faults.
  EXPECT_TRUE(box.errorBoxShown());
  EXPECT_EQ(box.barRow(), 3) << "the box is drawn over the screen as it was";

  // The Down only dismisses the box. Had it also acted as a cursor key, the bar would have wrapped
  // from 7 to 0.
  const auto after = runReplay("3<Enter>1+0<Up><Up><Up><Up>/<Down>");
  EXPECT_FALSE(after.errorBoxShown());
  EXPECT_EQ(after.barRow(), 7);
  EXPECT_EQ(after.shown(1), " 0");
  EXPECT_EQ(after.shown(2), " 4");

  // The recall pushes last X above the kept 0 and 4. A 1 in X would mean that the fault came
  // before the operand was copied.
  const auto lastX = runReplay("3<Enter>1+0/ <Up><Up><F1>");
  EXPECT_EQ(lastX.shown(1), " 0");
  EXPECT_EQ(lastX.shown(2), " 0");
  EXPECT_EQ(lastX.shown(3), " 4");
}

TEST(ErrorTrap, RegistersBeyondTheDoubleRangeSaturateAfterTheFirstBox) {
  struct Case {
    const char* what;
    std::string keys;
    bool box;
    std::string x, y, z;
  };
  const std::string largestTyped = "1.7976931348623157E308<Enter>";
  // A blank at the end of the keys, or right after the Enter, dismisses the box; without it the
  // box is still up and no registers are compared. Enter has already pushed the text when the
  // fault comes, so X and Y both saturate. In the third case c clears X, 2 Enter 3 + gives 5, and
  // the saturated Y is still below it.
  const Case cases[] = {
      {"1E400 pushed faults once", "1E400<Enter>", true, "", "", ""},
      {"then X and Y saturate", "1E400<Enter> ", false, kSat, kSat, " 0"},
      {"and the calculator works on", "1E400<Enter> c2<Enter>3+", false, " 5", kSat, " 0"},
      {"a negative text keeps its sign", "1<F4>E400<Enter> ", false, kNegSat, kNegSat, " 0"},
      {"storage survives", "7<Up><F3>1E400<Enter> <Up><F4>", false, " 7", kSat, kSat},
      {"lastX survives", "7<Up><F3>1E400<Enter> <Up><Up><F1>", false, " 7", kSat, kSat},
      {"the largest double typed is written cut to a text that reads",
       largestTyped, false, kSat, kSat, " 0"},
      {"that text survives the next refresh", largestTyped + "<Enter>", false, kSat, kSat, kSat},
      {"a product that is exactly the largest double shows no box",
       "8.988465674311579E307<Enter>2*", false, kSat, " 0", " 0"},
      {"a typed text just beyond the range faults once", "1.797693134862316E308<Enter>", true, "", "", ""},
      {"then it saturates", "1.797693134862316E308<Enter> ", false, kSat, kSat, " 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
    const auto r = runReplay(c.keys);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errorBoxShown(), c.box);
    if (c.box) continue;
    EXPECT_EQ(r.shown(1), c.x);
    EXPECT_EQ(r.shown(2), c.y);
    EXPECT_EQ(r.shown(3), c.z);
  }
}

// The sign is kept even with a blank after it, as in Z. T is beyond the range by its last digit
// alone. Last X and storage hold the same unreadable text as X and must come through unchanged.
TEST(RegisterSaturation, OnlyUnreadableStackRegistersChange) {
  CalcState s;
  s.X = "1E400";
  s.Y = " 5";
  s.Z = "- 1E999";
  s.T = " 1.797693134862316D+308";
  s.lastX = "1E400";
  s.storage = "1E400";
  saturateUnreadableRegisters(s);
  EXPECT_EQ(s.X, kSat);
  EXPECT_EQ(s.Y, " 5");
  EXPECT_EQ(s.Z, kNegSat);
  EXPECT_EQ(s.T, kSat);
  EXPECT_EQ(s.lastX, "1E400");
  EXPECT_EQ(s.storage, "1E400");
}

// The text ending in 315 reads and the next one up, ending in 316, does not, so no sixteen-digit
// text between them is left out. Reading it and writing it again must give the same text, or a
// later refresh could turn it into one that faults.
TEST(RegisterSaturation, TheSaturatedTextIsTheLargestSixteenDigitTextThatReads) {
  EXPECT_TRUE(tryTextToNumber(kLargestReadableText));
  EXPECT_TRUE(tryTextToNumber(kLargestReadableNegativeText));
  EXPECT_FALSE(tryTextToNumber(" 1.797693134862316D+308"));
  EXPECT_EQ(numberToText(*tryTextToNumber(kLargestReadableText)), kSat) << "it survives a refresh";
}

}  // namespace
}  // namespace morvante
