// The undo history against the states a random session passed through: every
// undo lands on the state some earlier key found, each further back than the
// last, and redoing them all ends where the session did.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "arith/fault.hpp"
#include "control/program.hpp"
#include "control/undo_history.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

bool sameState(const CalcState& a, const CalcState& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.T == b.T && a.lastX == b.lastX &&
         a.storage == b.storage && a.liftPending == b.liftPending && a.replaceX == b.replaceX &&
         a.fixDigits == b.fixDigits && a.angleFactor == b.angleFactor && a.barRow == b.barRow;
}

std::string describe(const CalcState& s) {
  return "X '" + s.X + "' Y '" + s.Y + "' Z '" + s.Z + "' T '" + s.T + "' lastX '" + s.lastX +
         "' storage '" + s.storage + "' lift " + std::to_string(s.liftPending) + " replace " +
         std::to_string(s.replaceX) + " fix " + std::to_string(s.fixDigits) + " bar " +
         std::to_string(s.barRow);
}

class UndoHistoryTest : public EngineTest {
 protected:
  // One key as the main loop runs it; a fault as recovery leaves it.
  void press(const KeyText& key) {
    calc.history.beforeKey(calc, key);
    try {
      dispatchKey(calc, key);
      calc.history.afterKey(calc);
    } catch (const Fault&) {
      calc.history.afterFault();
      st.barRow = 7;
    }
  }
};

TEST_F(UndoHistoryTest, RandomSessionsUndoOntoEarlierStatesAndRedoToTheEnd) {
  // Everything but the keys that wait (help) and the two under test.
  const std::vector<KeyText> pool = {"0", "1", "7", ".", "E", "\b", "\r", "+", "-", "*", "/", "c", "C",
                                     "D", "S", "R", "r", "x", std::string{'\0', 72}, std::string{'\0', 80},
                                     std::string{'\0', 59}, std::string{'\0', 60}, std::string{'\0', 61},
                                     std::string{'\0', 62}};
  std::mt19937 rng(1717);
  for (int session = 0; session < 40; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    calc.st = CalcState{};
    calc.history = UndoHistory{};
    std::vector<CalcState> before;
    std::string keys;
    for (int i = 0; i < 60; ++i) {
      const KeyText& key = pool[rng() % pool.size()];
      before.push_back(st);
      keys += key.size() == 2 ? "<ext " + std::to_string(int(key[1])) + ">" : key;
      press(key);
    }
    const CalcState end = st;
    std::size_t below = before.size();
    int undone = 0;
    while (calc.history.undo(calc)) {
      ++undone;
      std::size_t found = below;
      for (std::size_t j = below; j-- > 0;)
        if (sameState(before[j], st)) {
          found = j;
          break;
        }
      ASSERT_LT(found, below) << "undo " << undone << " gave " << describe(st) << " after " << keys;
      below = found;
    }
    for (int i = 0; i < undone; ++i) ASSERT_TRUE(calc.history.redo(calc));
    EXPECT_TRUE(sameState(st, end)) << describe(st) << " against " << describe(end);
    EXPECT_FALSE(calc.history.redo(calc));
  }
}

TEST_F(UndoHistoryTest, UndoGivesBackLastXStorageFixAndTheAngleUnit) {
  keys("4\r");
  const CalcState start = st;
  press(std::string{'\0', 62});  // chs on row 7 copies X into lastX
  st.barRow = 6;
  press(std::string{'\0', 61});  // sto
  press("3");
  st.barRow = 3;
  press(std::string{'\0', 62});  // fix 3
  st.barRow = 5;
  press(std::string{'\0', 61});  // rad
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(calc.history.undo(calc)) << i;
  EXPECT_TRUE(sameState(st, start)) << describe(st);
  EXPECT_EQ(calc.tables.rowLabels[5], kDegreesLabel);
}

// Keys that change FIX alone or the angle unit alone: each must be a step of
// its own, or "u" would take back the key before it instead.
TEST_F(UndoHistoryTest, AKeyThatChangesOnlyFixOrOnlyTheAngleUnitIsAStep) {
  const KeyText f3{'\0', 61};
  const KeyText f4{'\0', 62};
  keys("3\r\r\r");
  st.barRow = 6;
  press(f3);  // sto: X in lastX and storage, liftPending set, so fix moves nothing else
  ASSERT_EQ(st.storage, " 3");
  st.barRow = 3;
  const CalcState beforeFix = st;
  press(f4);  // fix 3: X <- Y, all " 3"
  ASSERT_EQ(st.fixDigits, 3);
  ASSERT_TRUE(calc.history.undo(calc));
  EXPECT_TRUE(sameState(st, beforeFix)) << describe(st);

  st.barRow = 5;
  press(f3);  // rad: lastX already X
  ASSERT_TRUE(st.radians());
  const CalcState beforeDeg = st;
  press(KeyText{'\0', 60});  // DEG
  ASSERT_FALSE(st.radians());
  ASSERT_TRUE(calc.history.undo(calc));
  EXPECT_TRUE(sameState(st, beforeDeg)) << describe(st);
  EXPECT_EQ(calc.tables.rowLabels[5], kRadiansLabel);
}

TEST_F(UndoHistoryTest, HistoryStaysBoundedAfterManySteps) {
  for (int i = 0; i < 1000; ++i) press(i % 2 ? "\r" : "5");
  EXPECT_EQ(calc.history.undoSteps(), UndoHistory::kSteps);
  const std::size_t full = calc.history.bytes();
  for (int i = 0; i < 1000; ++i) press("\r");
  EXPECT_EQ(calc.history.bytes(), full);
}

}  // namespace
}  // namespace morvante
