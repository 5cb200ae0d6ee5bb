// The mathematical function rows: results at the working precision, the steps at
// which each operation faults and what it has assigned by then, and the cells
// whose behaviour is their own (y^x with y zero, fix, int and frc on the text).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "arith/fault.hpp"
#include "engine/engine_constants.hpp"
#include "numtext/number_text.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

using MathRowsTest = EngineTest;

enum Angle { kDeg, kRad };

struct ResultCase {
  const char* name;
  int row;
  int key;
  const char* x;
  const char* y;
  Angle angle;
  const char* resultX;
  const char* resultY;
};

// Z and T hold 7 and 8, so the drop of y^x shows in Y.
TEST_F(MathRowsTest, EachCellComputesAtTheWorkingPrecision) {
  const ResultCase cases[] = {
      {"1/x", kRowPowers, 1, "4", "2", kDeg, " .25", " 2"},
      {"x^2 of a negative", kRowPowers, 2, "-3", "2", kDeg, " 9", " 2"},
      {"sqrt", kRowPowers, 3, "2", "2", kDeg, " 1.414213562373095", " 2"},
      {"y^x", kRowPowers, 4, "10", "2", kDeg, " 1024", " 7"},
      {"y^x of a negative base", kRowPowers, 4, "3", "-2", kDeg, "-8", " 7"},
      {"y^x with x zero", kRowPowers, 4, "0", "5", kDeg, " 1", " 7"},
      {"log with its single-precision factor", kRowLogs, 1, "100", "2", kDeg, " 2.000000046526265", " 2"},
      {"10^x", kRowLogs, 2, "3", "2", kDeg, " 1000", " 2"},
      {"ln", kRowLogs, 3, "1", "2", kDeg, " 0", " 2"},
      {"e^x is a power of the double e", kRowLogs, 4, "10", "2", kDeg, " 22026.4657948067", " 2"},
      {"sin 30 in DEG", kRowTrig, 1, "30", "2", kDeg, " .5", " 2"},
      {"sin 30 in rad", kRowTrig, 1, "30", "2", kRad, "-.9880316240928618", " 2"},
      {"cos 180 in DEG", kRowTrig, 2, "180", "2", kDeg, "-1", " 2"},
      {"tan 0", kRowTrig, 3, "0", "2", kDeg, " 0", " 2"},
      {"pi lifts", kRowTrig, 4, "1", "2", kDeg, " 3.141592653589793", " 1"},
      {"asin 1 in DEG", kRowInverse, 1, "1", "2", kDeg, " 90", " 2"},
      {"asin .5 in DEG", kRowInverse, 1, ".5", "2", kDeg, " 30", " 2"},
      {"acos 0 in DEG", kRowInverse, 2, "0", "2", kDeg, " 90", " 2"},
      // The product angleFactor * pi/2 stays in the working format, just below 90.
      {"acos 1 in DEG", kRowInverse, 2, "1", "2", kDeg, "-.0000000000000004", " 2"},
      {"atan 1 in DEG", kRowInverse, 3, "1", "2", kDeg, " 45", " 2"},
      {"r>p", kRowPolar, 1, "3", "4", kDeg, " 5", " 53.13010235415598"},
      {"r>p of (-1, 0)", kRowPolar, 1, "-1", "0", kDeg, " 1", " 0"},
      {"p>r", kRowPolar, 2, "2", "0", kDeg, " 2", " 0"},
      {"int cuts after the point", kRowPolar, 3, " 3.75", "2", kDeg, " 3", " 2"},
      {"int of a negative", kRowPolar, 3, "-3.75", "2", kDeg, "-3", " 2"},
      {"int of an exponent form", kRowPolar, 3, " 1.5D+20", "2", kDeg, " 1", " 2"},
      {"frc keeps from the point", kRowPolar, 4, " 3.75", "2", kDeg, " .75", " 2"},
      {"frc loses the sign", kRowPolar, 4, "-3.75", "2", kDeg, " .75", " 2"},
      {"frc of an exponent form", kRowPolar, 4, " 1.5D+20", "2", kDeg, " 5D+19", " 2"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of x = \"" + c.x + "\", y = \"" + c.y + "\"");
    st = CalcState{};
    st.angleFactor = c.angle == kDeg ? kDegreesPerRadian : 1.0;
    setStack(c.x, c.y, "7", "8");
    st.liftPending = false;
    functionKey(c.row, c.key);
    EXPECT_EQ(st.X, c.resultX);
    EXPECT_EQ(st.Y, c.resultY);
    EXPECT_EQ(st.lastX, c.x);
    EXPECT_TRUE(st.liftPending);
    EXPECT_EQ(registerRow(10), padded(c.resultX));
  }
}

TEST_F(MathRowsTest, AsinBeyondOneIsFiniteAndToPolarKeepsHugeSquaresInRange) {
  setStack("2");
  functionKey(kRowInverse, 1);
  EXPECT_NEAR(textToNumber(st.X), 72.412, 1e-3);

  setStack("1E200", "1E200");
  functionKey(kRowPolar, 1);
  EXPECT_NEAR(textToNumber(st.X) / 1e200, std::numbers::sqrt2, 1e-15);
  EXPECT_EQ(st.Y, " 45");
}

TEST_F(MathRowsTest, PowerWithYZeroRingsTheBellKeepsXAndStillDrops) {
  setStack("3", "0", "7", "8");
  st.liftPending = false;
  functionKey(kRowPowers, 4);
  EXPECT_EQ(con.beeps(), 1);
  EXPECT_EQ(st.X, " 3");
  EXPECT_EQ(st.Y, " 7");
  EXPECT_EQ(st.Z, " 8");
  EXPECT_TRUE(st.liftPending);
}

TEST_F(MathRowsTest, FixInRangeSetsTheDigitsConsumesXAndRefreshes) {
  struct Case { const char* x; int digits; };
  const Case cases[] = {{"2", 2}, {"3.9", 3}, {"0", 0}, {"16.5", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("fix ") + c.x);
    st = CalcState{};
    setStack(c.x, "1.23456", "7", "8");
    st.liftPending = false;
    functionKey(kRowInverse, 4);
    EXPECT_EQ(st.fixDigits, c.digits);
    EXPECT_EQ(st.X, numberToText(textToNumber(st.X)));
    EXPECT_NEAR(textToNumber(st.X), 1.23456, 0.5 * std::pow(10.0, -c.digits));
    EXPECT_EQ(st.Y, " 7");
    EXPECT_EQ(st.Z, " 8");
    EXPECT_TRUE(st.liftPending);
  }
}

TEST_F(MathRowsTest, FixOutOfRangeFallsBackToFiveAndTouchesNothingElse) {
  const char* arguments[] = {"17", "-1", "-.5", "1E300", "-1E300"};
  for (const char* x : arguments) {
    SCOPED_TRACE(std::string("fix ") + x);
    st = CalcState{};
    setStack(x, "1.23456");
    st.liftPending = false;
    con.moveCursor(10, 39);
    con.writeText("old display");
    functionKey(kRowInverse, 4);
    EXPECT_EQ(st.fixDigits, kFixFallback);
    EXPECT_EQ(st.X, x);
    EXPECT_EQ(st.Y, "1.23456");
    EXPECT_EQ(st.lastX, x);
    EXPECT_FALSE(st.liftPending);
    EXPECT_EQ(screenText(10, 39, 11), "old display");  // no refresh
  }
}

TEST_F(MathRowsTest, IntAndFrcOnATextWithoutAPointDoNothingButCopyLastX) {
  for (int key : {3, 4}) {
    SCOPED_TRACE(key == 3 ? "int" : "frc");
    st = CalcState{};
    setStack(" 7", "1.50");
    st.liftPending = false;
    functionKey(kRowPolar, key);
    EXPECT_EQ(st.X, " 7");
    EXPECT_EQ(st.Y, "1.50");  // no refresh
    EXPECT_EQ(st.lastX, " 7");
    EXPECT_FALSE(st.liftPending);
  }
}

struct FaultCase {
  const char* name;
  int row;
  int key;
  const char* x;
  const char* y;
  FaultCode code;
  bool liftPendingAtFault;  // from false before the key
};

// Nothing is rolled back, so the registers must still hold what they held: every
// fault below comes before the operation's first register write.
TEST_F(MathRowsTest, AFaultLeavesLastXCopiedAndTheRegistersUnwritten) {
  const FaultCase cases[] = {
      {"1/x of 0", kRowPowers, 1, "0", "2", FaultCode::DivisionByZero, true},
      {"1/x of a tiny subnormal", kRowPowers, 1, "1E-309", "2", FaultCode::Overflow, true},
      {"x^2 beyond the range", kRowPowers, 2, "1E200", "2", FaultCode::Overflow, false},
      {"sqrt of a negative", kRowPowers, 3, "-4", "2", FaultCode::IllegalFunctionCall, false},
      {"y^x of a negative base, fractional x", kRowPowers, 4, ".5", "-8", FaultCode::IllegalFunctionCall, true},
      {"y^x beyond the range", kRowPowers, 4, "400", "10", FaultCode::Overflow, true},
      {"log 0", kRowLogs, 1, "0", "2", FaultCode::IllegalFunctionCall, false},
      {"10^x beyond the range", kRowLogs, 2, "308.3", "2", FaultCode::Overflow, false},
      {"ln of a negative", kRowLogs, 3, "-1", "2", FaultCode::IllegalFunctionCall, false},
      {"e^x beyond the range", kRowLogs, 4, "710", "2", FaultCode::Overflow, false},
      {"sin beyond 2^31 radians", kRowTrig, 1, "1.3E11", "2", FaultCode::IllegalFunctionCall, false},
      {"cos beyond 2^31 radians", kRowTrig, 2, "1.3E11", "2", FaultCode::IllegalFunctionCall, false},
      {"tan beyond 2^31 radians", kRowTrig, 3, "1.3E11", "2", FaultCode::IllegalFunctionCall, false},
      {"r>p with x zero", kRowPolar, 1, "0", "1", FaultCode::DivisionByZero, false},
      {"r>p of the origin", kRowPolar, 1, "0", "0", FaultCode::Overflow, false},
      {"r>p radius beyond the range", kRowPolar, 1, "1.5E308", "1.5E308", FaultCode::Overflow, false},
      {"p>r angle beyond 2^31 radians", kRowPolar, 2, "1", "1.3E11", FaultCode::IllegalFunctionCall, false},
      {"an X text beyond the range", kRowLogs, 3, "1E400", "2", FaultCode::Overflow, false},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": x = \"" + c.x + "\", y = \"" + c.y + "\"");
    st = CalcState{};
    setStack(c.x, c.y, "7", "8");
    st.liftPending = false;
    try {
      functionKey(c.row, c.key);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.code(), c.code);
    }
    EXPECT_EQ(st.X, c.x);
    EXPECT_EQ(st.Y, c.y);
    EXPECT_EQ(st.Z, "7");
    EXPECT_EQ(st.lastX, c.x);
    EXPECT_EQ(st.liftPending, c.liftPendingAtFault);
  }
}

TEST_F(MathRowsTest, TheNextDigitAfterAReciprocalFaultLiftsTheZero) {
  setStack("0", "2");
  st.liftPending = false;
  EXPECT_THROW(functionKey(kRowPowers, 1), Fault);
  keys("5");
  EXPECT_EQ(st.X, " 5");
  EXPECT_EQ(st.Y, " 0");
  EXPECT_EQ(st.Z, " 2");
}

// Each constant recomputed from what it stands for.
TEST(EngineConstants, EachEqualsTheValueItIsDerivedFrom) {
  EXPECT_EQ(kCommonLogFactor, static_cast<double>(static_cast<float>(std::numbers::log10e)));
  EXPECT_NE(kCommonLogFactor, std::numbers::log10e);
  EXPECT_EQ(kE, std::numbers::e);
  EXPECT_EQ(kHalfPi, std::numbers::pi / 2);
  EXPECT_EQ(kDegreesPerRadian, 180 / std::numbers::pi);
  EXPECT_EQ(textToNumber(kPiText), std::numbers::pi);
  EXPECT_EQ(static_cast<std::size_t>(kRegisterWidth), kMaxEntryLength);
  EXPECT_EQ(kRegisterColumn + kRegisterWidth, 63);  // the stack box's right frame
}

}  // namespace
}  // namespace morvante
