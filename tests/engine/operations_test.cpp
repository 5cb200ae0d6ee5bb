// The function-key dispatch and the stack operations: the shared lastX step, the
// operations of rows 5 to 7, the shortcuts' direct calls and the arithmetic keys.
#include <gtest/gtest.h>

#include "arith/fault.hpp"
#include "engine/calc_state.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

using OperationsTest = EngineTest;

// Expected register texts, compared character for character. A leading space is the sign position
// a refresh writes, so " 2" says the register was rewritten after the move and "2" says it still
// holds the text it was given.
struct Registers {
  const char* x;
  const char* y;
  const char* z;
  const char* t;
};

// Uses non-fatal checks, so one wrong register doesn't hide the others. A failure is reported at
// these lines, so table-driven callers name the running case with SCOPED_TRACE.
void expectStack(const CalcState& st, const Registers& r) {
  EXPECT_EQ(st.X, r.x);
  EXPECT_EQ(st.Y, r.y);
  EXPECT_EQ(st.Z, r.z);
  EXPECT_EQ(st.T, r.t);
}

struct StackCase {
  const char* name;
  int row;
  int key;
  Registers after;
  // Usually "1" without the sign space, even where X was refreshed, because the copy is taken
  // before the operation and its refresh. Only lstx leaves the preset "9".
  const char* lastX;
  bool liftPending;
  bool replaceX;
};

// From X, Y, Z, T = 1, 2, 3, 4, lastX "9", storage "6", both flags false.
TEST_F(OperationsTest, RowsFiveToSevenMoveTheRegistersAndFlags) {
  const StackCase cases[] = {
      {"lstx lifts and recalls without copying", kRowLastX, 1, {" 9", " 1", " 2", " 3"}, "9", true, false},
      {"DEG changes no register", kRowLastX, 2, {"1", "2", "3", "4"}, "1", false, false},
      {"rad changes no register", kRowLastX, 3, {"1", "2", "3", "4"}, "1", false, false},
      {"del", kRowLastX, 4, {" 2", " 3", " 4", " 4"}, "1", true, false},
      {"roll up", kRowRegisters, 1, {" 4", " 1", " 2", " 3"}, "1", true, true},
      {"clrg keeps lastX", kRowRegisters, 2, {" 0", " 0", " 0", " 0"}, "1", true, true},
      {"sto", kRowRegisters, 3, {" 1", " 2", " 3", " 4"}, "1", true, false},
      {"rcl", kRowRegisters, 4, {" 6", " 1", " 2", " 3"}, "1", true, false},
      {"roll down", kRowStack, 1, {" 2", " 3", " 4", " 1"}, "1", true, true},
      {"swap", kRowStack, 2, {" 2", " 1", " 3", " 4"}, "1", true, true},
      {"clx leaves X empty", kRowStack, 3, {"", " 2", " 3", " 4"}, "1", false, false},
      {"chs negates", kRowStack, 4, {"-1", " 2", " 3", " 4"}, "1", false, false},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case keeps flags from leaking: replaceX, left true by roll up, would
    // otherwise hide a clrg that failed to set it.
    st = CalcState{};
    setStack("1", "2", "3", "4");
    st.lastX = "9";
    st.storage = "6";
    st.liftPending = false;
    functionKey(c.row, c.key);
    expectStack(st, c.after);
    EXPECT_EQ(st.lastX, c.lastX);
    EXPECT_EQ(st.liftPending, c.liftPending);
    EXPECT_EQ(st.replaceX, c.replaceX);
  }
}

TEST_F(OperationsTest, StorageHoldsTheTextAsItWasAndClrgClearsIt) {
  setStack(" 05");
  functionKey(kRowRegisters, 3);
  EXPECT_EQ(st.storage, " 05");  // stored before the refresh rewrote X
  functionKey(kRowRegisters, 2);
  EXPECT_EQ(st.storage, "0");
  // The F2 key copied X before clearing, and by then the refresh after sto had turned " 05" into "
  // 5". Clearing zeroes the registers and the storage but not lastX.
  EXPECT_EQ(st.lastX, " 5");
}

TEST_F(OperationsTest, RclBeforeAnyStoGivesZero) {
  functionKey(kRowRegisters, 4);
  EXPECT_EQ(st.X, " 0");
  EXPECT_EQ(registerRow(10), padded(" 0"));
}

TEST_F(OperationsTest, LstxBringsBackTheXOfTheLastOperation) {
  // The product leaves X = 12 and lastX = 4. The first lstx lifts to 4, 12, 0, 0 and the second to
  // 4, 4, 12, 0. If lstx copied X first, lastX would become 12 and the 4 would be lost.
  keys("3\r4*");
  EXPECT_EQ(st.X, " 12");
  functionKey(kRowLastX, 1);
  functionKey(kRowLastX, 1);
  expectStack(st, {" 4", " 4", " 12", " 0"});
  EXPECT_EQ(st.lastX, " 4");
}

TEST_F(OperationsTest, LstxRightAfterStartUpRecallsTheInitialZero) {
  functionKey(kRowLastX, 1);
  EXPECT_EQ(st.X, " 0");
  // The refresh adds the sign space to the recalled text in X only; lastX keeps its initial text.
  EXPECT_EQ(st.lastX, "0");
}

TEST_F(OperationsTest, EveryKeyButLstxCopiesXIntoLastXFirst) {
  for (int row = 0; row < 8; ++row) {
    for (int key = 1; key <= 4; ++key) {
      SCOPED_TRACE("row " + std::to_string(row) + " F" + std::to_string(key));
      st = CalcState{};
      setStack(" .5", " .25", " 2", " 3");
      // Not a number, so a leftover value can't be mistaken for a copied X. The check holds
      // whatever the operation then does to X.
      st.lastX = "before";
      functionKey(row, key);
      EXPECT_EQ(st.lastX, row == kRowLastX && key == 1 ? "before" : " .5");
    }
  }
}

TEST_F(OperationsTest, DegAndRadSetTheAngleFactorAndLeaveTheDisplayAlone) {
  // The trailing zero is the telltale: a refresh would rewrite this text as " 1.5".
  setStack("1.50");
  functionKey(kRowLastX, 3);
  EXPECT_EQ(st.angleFactor, 1.0);
  EXPECT_TRUE(st.radians());
  EXPECT_EQ(st.X, "1.50");  // no refresh
  functionKey(kRowLastX, 2);
  EXPECT_EQ(st.angleFactor, kDegreesPerRadian);
  EXPECT_EQ(st.X, "1.50");
}

// The shortcuts D/d and C run del and clrg without the copy; F4 on row 5 and F2 on
// row 6 copy first.
TEST_F(OperationsTest, ShortcutDeleteAndClearSkipTheLastXCopy) {
  setStack("1", "2", "3", "4");
  st.lastX = "9";
  deleteOperation(calc);
  expectStack(st, {" 2", " 3", " 4", " 4"});
  EXPECT_EQ(st.lastX, "9");
  functionKey(kRowLastX, 4);
  // The earlier delete left " 2" in X, and the key copies that before dropping it.
  EXPECT_EQ(st.lastX, " 2");

  setStack("1", "2", "3", "4");
  st.lastX = "9";
  clearRegistersOperation(calc);
  EXPECT_EQ(st.lastX, "9");
  // Set on the direct call too, so the flag comes from the operation itself and not from the key
  // dispatch.
  EXPECT_TRUE(st.replaceX);
}

TEST_F(OperationsTest, ShortcutRollsKeepTheOldXInLastX) {
  setStack("1", "2", "3", "4");
  rollDownOperation(calc);
  expectStack(st, {" 2", " 3", " 4", " 1"});
  EXPECT_EQ(st.lastX, "1");  // the text the movement found, before the refresh
  // These direct calls bypass functionKey, yet lastX changes, so the rolls make the copy
  // themselves. X is now the refreshed " 2", hence the sign space this time.
  rollUpOperation(calc);
  expectStack(st, {" 1", " 2", " 3", " 4"});
  EXPECT_EQ(st.lastX, " 2");
}

// Fields run in reading order, y op x, whereas setStack takes X first: 1 / 3 means Y = 1 and X =
// 3.
struct ArithmeticCase {
  ArithOp op;
  const char* y;
  const char* x;
  const char* result;
};

TEST_F(OperationsTest, ArithmeticTakesYOnTheLeftAndDropsTheStack) {
  const ArithmeticCase cases[] = {
      {ArithOp::Add, "2", "3", " 5"},
      {ArithOp::Subtract, "2", "3", "-1"},
      {ArithOp::Multiply, "2", "3", " 6"},
      {ArithOp::Divide, "1", "3", " .3333333333333333"},
      {ArithOp::Divide, "0", "5", " 0"},
      {ArithOp::Add, ".1", ".2", " .3"},
      {ArithOp::Multiply, "1E-300", "1E-30", " 0"},  // underflow is no fault
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(std::string(c.y) + " op " + c.x);
    st = CalcState{};
    setStack(c.x, c.y, "7", "8");
    st.liftPending = false;
    applyArithmetic(calc, c.op);
    // The result replaces both operands, Z and T each move down one place, and T keeps its 8 as
    // well.
    expectStack(st, {c.result, " 7", " 8", " 8"});
    EXPECT_EQ(st.lastX, c.x);
    EXPECT_TRUE(st.liftPending);
  }
}

struct FaultCase {
  ArithOp op;
  const char* y;
  const char* x;
  FaultCode code;
};

TEST_F(OperationsTest, AnArithmeticFaultLeavesTheStackButNotLastXOrLiftPending) {
  // Zero over zero is expected as Overflow, not DivisionByZero. The results 1E309, 3.4E308 and
  // 1E600 exceed the largest double, about 1.797E308; in the last case the operand X is already
  // beyond it.
  const FaultCase cases[] = {
      {ArithOp::Divide, "5", "0", FaultCode::DivisionByZero},
      {ArithOp::Divide, "0", "0", FaultCode::Overflow},
      {ArithOp::Multiply, "1E308", "10", FaultCode::Overflow},
      {ArithOp::Add, "1.7E308", "1.7E308", FaultCode::Overflow},
      {ArithOp::Divide, "1E300", "1E-300", FaultCode::Overflow},
      {ArithOp::Add, "1", "1E400", FaultCode::Overflow},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.y) + " op " + c.x);
    st = CalcState{};
    setStack(c.x, c.y, "7", "8");
    st.liftPending = false;
    // Caught by hand because the code matters as well as the type. ADD_FAILURE lets the remaining
    // checks and cases run.
    try {
      applyArithmetic(calc, c.op);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.code(), c.code);
    }
    // Texts still without a sign space show that neither the drop nor a refresh took place. lastX
    // and liftPending are therefore set before the point of the fault.
    expectStack(st, {c.x, c.y, "7", "8"});
    EXPECT_EQ(st.lastX, c.x);
    EXPECT_TRUE(st.liftPending);
  }
}

TEST_F(OperationsTest, TheRoadOfTwoEnterThreeAddShowsFiveOverZero) {
  keys("2\r3+");
  EXPECT_EQ(registerRow(10), padded(" 5"));
  EXPECT_EQ(registerRow(11), padded(" 0"));
  EXPECT_EQ(st.lastX, " 3");
}

TEST_F(OperationsTest, ClxShowsZeroWhileXIsEmpty) {
  setStack("1", "2");
  functionKey(kRowStack, 3);
  // A refresh turns an empty text into " 0", so clx has to empty X after refreshing. Until the
  // next refresh the screen and the register differ on purpose.
  EXPECT_EQ(st.X, "");
  EXPECT_EQ(registerRow(10), padded(" 0"));
}

TEST_F(OperationsTest, ChsOnAnExponentRedrawsXWithoutARefresh) {
  // A refresh would give itself away twice, turning "2.50" into " 2.5" and X into plain decimal
  // form.
  setStack(" 1.5E3", "2.50");
  functionKey(kRowStack, 4);
  EXPECT_EQ(st.X, " 1.5E-3");
  EXPECT_EQ(st.Y, "2.50");  // untouched: no refresh
  EXPECT_EQ(registerRow(10), padded(" 1.5E-3"));
  // The cursor ends just behind X: the register area starts at column 39 and " 1.5E-3" has 7
  // characters.
  EXPECT_EQ(con.screen().cursorCol(), 39 + 7);
}

TEST_F(OperationsTest, AFaultInTheRefreshComesAfterTheOperationsOwnSteps) {
  // The delete moves the registers to 2, 3, 1E400, 1E400. The refresh then rewrites X and Y and
  // faults at Z, which keeps its text; the move isn't undone.
  setStack("1", "2", "3", "1E400");
  st.liftPending = false;
  EXPECT_THROW(deleteOperation(calc), Fault);
  EXPECT_EQ(st.X, " 2");
  EXPECT_EQ(st.Z, "1E400");
  EXPECT_FALSE(st.liftPending);  // del sets it after the refresh
}

}  // namespace
}  // namespace morvante
