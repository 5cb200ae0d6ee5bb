// The undo history against the states a random session passed through: every
// undo lands on the state some earlier key found, each further back than the
// last, and redoing them all ends where the session did.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "arith/fault.hpp"
#include "control/program.hpp"
#include "control/undo_history.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

std::string describe(const CalcState& s) {
  return "X '" + s.X + "' Y '" + s.Y + "' Z '" + s.Z + "' T '" + s.T + "' lastX '" + s.lastX +
         "' storage '" + s.storage + "' lift " + std::to_string(s.liftPending) + " replace " +
         std::to_string(s.replaceX) + " fix " + std::to_string(s.fixDigits) + " bar " +
         std::to_string(s.barRow);
}

class UndoHistoryTest : public EngineTest {
 protected:
  // One key as the main loop runs it; a fault as recovery leaves it.
  void press(Key key) {
    calc.history.beforeKey(calc);
    try {
      const StepKind step = dispatchKey(calc, key);
      calc.history.afterKey(calc, step);
    } catch (const Fault&) {
      calc.history.afterFault();
      st.barRow = 7;
    }
  }
};

TEST_F(UndoHistoryTest, RandomSessionsUndoOntoEarlierStatesAndRedoToTheEnd) {
  // Everything but the keys that wait (help) and the two under test.
  std::vector<Key> pool;
  for (char c : std::string_view("0178.E\b\r+-*/cCDSRrx")) pool.push_back(Key::character(static_cast<unsigned char>(c)));
  for (Key k : {Key::named(KeyName::kUp), Key::named(KeyName::kDown), Key::function(1), Key::function(2),
                Key::function(3), Key::function(4)})
    pool.push_back(k);
  std::mt19937 rng(1717);
  for (int session = 0; session < 40; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    calc.st = CalcState{};
    calc.history = UndoHistory{};
    std::vector<CalcState> before;
    std::string keys;
    for (int i = 0; i < 60; ++i) {
      const Key key = pool[rng() % pool.size()];
      before.push_back(st);
      keys += key.ordinary() ? std::string(1, static_cast<char>(key.character())) : "<ext " + std::to_string(key.code()) + ">";
      press(key);
    }
    const CalcState end = st;
    std::size_t below = before.size();
    int undone = 0;
    while (calc.history.undo(calc)) {
      ++undone;
      std::size_t found = below;
      for (std::size_t j = below; j-- > 0;)
        if (before[j] == st) {
          found = j;
          break;
        }
      ASSERT_LT(found, below) << "undo " << undone << " gave " << describe(st) << " after " << keys;
      below = found;
    }
    for (int i = 0; i < undone; ++i) ASSERT_TRUE(calc.history.redo(calc));
    EXPECT_TRUE(st == end) << describe(st) << " against " << describe(end);
    EXPECT_FALSE(calc.history.redo(calc));
  }
}

TEST_F(UndoHistoryTest, UndoGivesBackLastXStorageFixAndTheAngleUnit) {
  keys("4\r");
  const CalcState start = st;
  press(Key::function(4));  // chs on row 7 copies X into lastX
  st.barRow = 6;
  press(Key::function(3));  // sto
  press(Key::character('3'));
  st.barRow = 3;
  press(Key::function(4));  // fix 3
  st.barRow = 5;
  press(Key::function(3));  // rad
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(calc.history.undo(calc)) << i;
  EXPECT_TRUE(st == start) << describe(st);
  EXPECT_EQ(calc.tables.rowLabels[5], kDegreesLabel);
}

// Keys that change FIX alone or the angle unit alone: each must be a step of
// its own, or "u" would take back the key before it instead.
TEST_F(UndoHistoryTest, AKeyThatChangesOnlyFixOrOnlyTheAngleUnitIsAStep) {
  const Key f3 = Key::function(3);
  const Key f4 = Key::function(4);
  keys("3\r\r\r");
  st.barRow = 6;
  press(f3);  // sto: X in lastX and storage, liftPending set, so fix moves nothing else
  ASSERT_EQ(st.storage, " 3");
  st.barRow = 3;
  const CalcState beforeFix = st;
  press(f4);  // fix 3: X <- Y, all " 3"
  ASSERT_EQ(st.fixDigits, 3);
  ASSERT_TRUE(calc.history.undo(calc));
  EXPECT_TRUE(st == beforeFix) << describe(st);

  st.barRow = 5;
  press(f3);  // rad: lastX already X
  ASSERT_TRUE(st.radians());
  const CalcState beforeDeg = st;
  press(Key::function(2));  // DEG
  ASSERT_FALSE(st.radians());
  ASSERT_TRUE(calc.history.undo(calc));
  EXPECT_TRUE(st == beforeDeg) << describe(st);
  EXPECT_EQ(calc.tables.rowLabels[5], kRadiansLabel);
}

TEST_F(UndoHistoryTest, HistoryStaysBoundedAfterManySteps) {
  for (int i = 0; i < 1000; ++i) press(Key::character(i % 2 ? '\r' : '5'));
  EXPECT_EQ(calc.history.undoSteps(), UndoHistory::kSteps);
  const std::size_t full = calc.history.bytes();
  for (int i = 0; i < 1000; ++i) press(Key::named(KeyName::kEnter));
  EXPECT_EQ(calc.history.bytes(), full);
}

}  // namespace
}  // namespace morvante
