// The mathematical function rows: correctly rounded results in both angle units,
// the steps at which each operation faults and what it has assigned by then, and
// the cells whose behaviour is their own (y^x with y zero, fix, int and frc).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "arith/fault.hpp"
#include "engine/engine_constants.hpp"
#include "engine/panel_layout.hpp"
#include "numtext/number_text.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

using MathRowsTest = EngineTest;

// kAny: a row that takes no angle, run in both units to show it ignores them.
enum Angle { kDeg, kRad, kAny };

// Maps the unit to the factor the engine divides an angle by to get radians: kDegreesPerRadian for
// kDeg, 1.0 for everything else. A kAny passed here would silently run in radians, so the loops
// below expand it with unitsOf first.
void setAngle(CalcState& st, Angle angle) { st.angleFactor = angle == kDeg ? kDegreesPerRadian : 1.0; }

// Labels the unit in a failure trace with the same two-way split as setAngle, so the label agrees
// with the factor that was set.
std::string inUnit(Angle angle) { return angle == kDeg ? " in DEG" : " in rad"; }

// The units a table row is run in. A kAny row such as 1/x yields two runs that must give the same
// text; a kDeg or kRad row yields one, since its expected result holds in that unit alone.
std::vector<Angle> unitsOf(Angle angle) {
  if (angle == kAny) return {kDeg, kRad};
  return {angle};
}

// One key press and the register texts it must leave. The name need not be unique: "sin 30" stands
// once in degrees and once in radians, and the trace adds the unit to tell them apart.
struct ResultCase {
  const char* name;
  int row;
  int key;
  const char* x;
  // Filled in even for rows that read only X. It goes in as "2" and is expected back as " 2", so
  // those rows also prove that the key refreshed Y.
  const char* y;
  Angle angle;
  // Compared character by character, sign column included: a result that is not negative starts
  // with a blank, as in " .25", a negative one with its minus, as in "-8".
  const char* resultX;
  const char* resultY;
};

// Z and T hold 7 and 8, so the drop of y^x shows in Y. The exact values (sin 30 =
// .5, cos 90 = 0, log 100 = 2) need correctly rounded functions: a result a unit
// off in the working format shows in the 16th digit or as a residue instead of 0.
TEST_F(MathRowsTest, EachCellGivesTheCorrectlyRoundedResultInItsAngleUnit) {
  // Some expected values can be worked out by hand. 1.2E11 degrees is 333333333 full turns plus
  // 120 degrees, hence the sine .8660254037844386 and the cosine -.5, and it is about 2.094E9
  // radians, just inside the 2^31 bound. The double nearest pi lies about 1.2E-16 below pi, so its
  // sine shows as a single 1 in the 16th decimal. The int and frc rows with an exponent go by
  // value: cutting 7.000000000000001D-02 at its point would lose the 7.
  const ResultCase cases[] = {
      {"1/x", kRowPowers, 1, "4", "2", kAny, " .25", " 2"},
      {"x^2 of a negative", kRowPowers, 2, "-3", "2", kAny, " 9", " 2"},
      {"sqrt", kRowPowers, 3, "2", "2", kAny, " 1.414213562373095", " 2"},
      {"y^x", kRowPowers, 4, "10", "2", kAny, " 1024", " 7"},
      {"y^x of a negative base", kRowPowers, 4, "3", "-2", kAny, "-8", " 7"},
      {"y^x with x zero", kRowPowers, 4, "0", "5", kAny, " 1", " 7"},
      {"0^x of a positive x", kRowPowers, 4, "3", "0", kAny, " 0", " 7"},
      {"0^x of a fractional x", kRowPowers, 4, ".5", "0", kAny, " 0", " 7"},
      {"0^0", kRowPowers, 4, "0", "0", kAny, " 1", " 7"},

      {"log 100", kRowLogs, 1, "100", "2", kAny, " 2", " 2"},
      {"log 1000", kRowLogs, 1, "1000", "2", kAny, " 3", " 2"},
      {"log 2", kRowLogs, 1, "2", "2", kAny, " .3010299956639812", " 2"},
      {"log .001", kRowLogs, 1, ".001", "2", kAny, "-3", " 2"},
      {"10^x", kRowLogs, 2, "3", "2", kAny, " 1000", " 2"},
      {"10^x of a larger integer is exact", kRowLogs, 2, "22", "2", kAny, " 1D+22", " 2"},
      {"10^x of a negative integer", kRowLogs, 2, "-5", "2", kAny, " .00001", " 2"},
      {"10^x of the largest integer in range", kRowLogs, 2, "308", "2", kAny, " 1D+308", " 2"},
      {"ln", kRowLogs, 3, "1", "2", kAny, " 0", " 2"},
      {"e^1", kRowLogs, 4, "1", "2", kAny, " 2.718281828459045", " 2"},
      {"e^20", kRowLogs, 4, "20", "2", kAny, " 485165195.4097903", " 2"},
      {"e^10 is the exponential, not a power of the double e", kRowLogs, 4, "10", "2", kAny,
       " 22026.46579480672", " 2"},
      {"e^x below the double range", kRowLogs, 4, "-800", "2", kAny, " 0", " 2"},
      {"e^x far below the working range", kRowLogs, 4, "-20000", "2", kAny, " 0", " 2"},

      {"sin 30", kRowTrig, 1, "30", "2", kDeg, " .5", " 2"},
      {"sin -30", kRowTrig, 1, "-30", "2", kDeg, "-.5", " 2"},
      {"sin 180", kRowTrig, 1, "180", "2", kDeg, " 0", " 2"},
      {"sin 360", kRowTrig, 1, "360", "2", kDeg, " 0", " 2"},
      {"sin of 1.2E11 degrees, inside the bound", kRowTrig, 1, "1.2E11", "2", kDeg,
       " .8660254037844386", " 2"},
      {"cos 90", kRowTrig, 2, "90", "2", kDeg, " 0", " 2"},
      {"cos 60", kRowTrig, 2, "60", "2", kDeg, " .5", " 2"},
      {"cos 180", kRowTrig, 2, "180", "2", kDeg, "-1", " 2"},
      {"cos of 1.2E11 degrees", kRowTrig, 2, "1.2E11", "2", kDeg, "-.5", " 2"},
      {"tan 45", kRowTrig, 3, "45", "2", kDeg, " 1", " 2"},
      {"tan -45", kRowTrig, 3, "-45", "2", kDeg, "-1", " 2"},
      {"tan 180", kRowTrig, 3, "180", "2", kDeg, " 0", " 2"},
      {"sin 30", kRowTrig, 1, "30", "2", kRad, "-.9880316240928618", " 2"},
      {"sin of the double nearest pi", kRowTrig, 1, "3.141592653589793", "2", kRad,
       " .0000000000000001", " 2"},
      {"cos 1", kRowTrig, 2, "1", "2", kRad, " .5403023058681398", " 2"},
      {"tan 1", kRowTrig, 3, "1", "2", kRad, " 1.557407724654902", " 2"},
      {"tan of the double nearest pi/2 is finite", kRowTrig, 3, "1.5707963267948966", "2", kRad,
       " 1.633123935319537D+16", " 2"},
      {"pi lifts", kRowTrig, 4, "1", "2", kAny, " 3.141592653589793", " 1"},

      {"asin 1", kRowInverse, 1, "1", "2", kDeg, " 90", " 2"},
      {"asin -1", kRowInverse, 1, "-1", "2", kDeg, "-90", " 2"},
      {"asin .5", kRowInverse, 1, ".5", "2", kDeg, " 30", " 2"},
      {"acos 1", kRowInverse, 2, "1", "2", kDeg, " 0", " 2"},
      {"acos -1", kRowInverse, 2, "-1", "2", kDeg, " 180", " 2"},
      {"acos 0", kRowInverse, 2, "0", "2", kDeg, " 90", " 2"},
      {"acos .5", kRowInverse, 2, ".5", "2", kDeg, " 60", " 2"},
      {"atan 1", kRowInverse, 3, "1", "2", kDeg, " 45", " 2"},
      {"atan -1", kRowInverse, 3, "-1", "2", kDeg, "-45", " 2"},
      {"asin 1", kRowInverse, 1, "1", "2", kRad, " 1.570796326794897", " 2"},
      {"acos 1", kRowInverse, 2, "1", "2", kRad, " 0", " 2"},
      {"acos -1", kRowInverse, 2, "-1", "2", kRad, " 3.141592653589793", " 2"},
      {"acos .5", kRowInverse, 2, ".5", "2", kRad, " 1.047197551196598", " 2"},
      {"atan 1", kRowInverse, 3, "1", "2", kRad, " .7853981633974483", " 2"},

      {"r>p", kRowPolar, 1, "3", "4", kDeg, " 5", " 53.13010235415598"},
      {"r>p, first quadrant", kRowPolar, 1, "1", "1", kDeg, " 1.414213562373095", " 45"},
      {"r>p, second quadrant", kRowPolar, 1, "-1", "1", kDeg, " 1.414213562373095", " 135"},
      {"r>p, third quadrant", kRowPolar, 1, "-1", "-1", kDeg, " 1.414213562373095", "-135"},
      {"r>p, fourth quadrant", kRowPolar, 1, "1", "-1", kDeg, " 1.414213562373095", "-45"},
      {"r>p of (-1, 0) is a half turn", kRowPolar, 1, "-1", "0", kDeg, " 1", " 180"},
      {"r>p with x zero", kRowPolar, 1, "0", "2", kDeg, " 2", " 90"},
      {"r>p with x zero, y negative", kRowPolar, 1, "0", "-2", kDeg, " 2", "-90"},
      {"r>p of the origin", kRowPolar, 1, "0", "0", kDeg, " 0", " 0"},
      {"r>p", kRowPolar, 1, "3", "4", kRad, " 5", " .9272952180016122"},
      {"r>p of (-1, 0) is a half turn", kRowPolar, 1, "-1", "0", kRad, " 1", " 3.141592653589793"},
      {"r>p, third quadrant", kRowPolar, 1, "-1", "-1", kRad, " 1.414213562373095", "-2.356194490192345"},
      {"r>p with x zero", kRowPolar, 1, "0", "2", kRad, " 2", " 1.570796326794897"},
      {"r>p of the origin", kRowPolar, 1, "0", "0", kRad, " 0", " 0"},
      {"p>r at no angle", kRowPolar, 2, "2", "0", kDeg, " 2", " 0"},
      {"p>r at a right angle is exact", kRowPolar, 2, "2", "90", kDeg, " 0", " 2"},
      {"p>r at 30", kRowPolar, 2, "2", "30", kDeg, " 1.732050807568877", " 1"},
      {"p>r at a half turn", kRowPolar, 2, "2", "180", kDeg, "-2", " 0"},
      {"p>r at one radian", kRowPolar, 2, "1", "1", kRad, " .5403023058681398", " .8414709848078965"},
      {"p>r at the double nearest pi/2", kRowPolar, 2, "2", "1.5707963267948966", kRad,
       " .0000000000000001", " 2"},

      {"int cuts after the point", kRowPolar, 3, " 3.75", "2", kAny, " 3", " 2"},
      {"int of a negative", kRowPolar, 3, "-3.75", "2", kAny, "-3", " 2"},
      {"int of a large exponent form goes by value", kRowPolar, 3, " 1.5D+20", "2", kAny, " 1.5D+20", " 2"},
      {"int of a small exponent form", kRowPolar, 3, " 7.000000000000001D-02", "2", kAny, " 0", " 2"},
      {"int of an exponent form without a point", kRowPolar, 3, " 1D+20", "2", kAny, " 1D+20", " 2"},
      {"int of a typed exponent", kRowPolar, 3, " 3.75E2", "2", kAny, " 375", " 2"},
      {"int of a typed negative rounds toward zero", kRowPolar, 3, "-2.5E0", "2", kAny, "-2", " 2"},
      {"frc keeps from the point", kRowPolar, 4, " 3.75", "2", kAny, " .75", " 2"},
      {"frc keeps the sign", kRowPolar, 4, "-3.75", "2", kAny, "-.75", " 2"},
      {"frc of a text without a sign column", kRowPolar, 4, "3.75", "2", kAny, " .75", " 2"},
      {"frc of a large exponent form", kRowPolar, 4, " 1.5D+20", "2", kAny, " 0", " 2"},
      {"frc of a small exponent form", kRowPolar, 4, " 7.000000000000001D-02", "2", kAny,
       " 7.000000000000001D-02", " 2"},
      {"frc of a typed exponent", kRowPolar, 4, " 3.75E1", "2", kAny, " .5", " 2"},
      {"frc of a typed negative", kRowPolar, 4, "-2.5E0", "2", kAny, "-.5", " 2"},
      {"frc of a text without a point is 0", kRowPolar, 4, " 7", "2", kAny, " 0", " 2"},
      {"frc of an empty X is 0", kRowPolar, 4, "", "2", kAny, " 0", " 2"},
      {"frc of a text that ends at its point", kRowPolar, 4, " 5.", "2", kAny, " 0", " 2"},
      {"frc of a negative that ends at its point", kRowPolar, 4, "-5.", "2", kAny, " 0", " 2"},
      {"frc of a lone point", kRowPolar, 4, ".", "2", kAny, " 0", " 2"},
  };
  for (const ResultCase& c : cases) {
    for (Angle angle : unitsOf(c.angle)) {
      SCOPED_TRACE(std::string(c.name) + inUnit(angle) + " of x = \"" + c.x + "\", y = \"" + c.y + "\"");
      // The fixture lives through the whole table, so each run has to clear what the last one
      // left. The reset replaces the entire state, angle factor included, and must therefore come
      // before setAngle and setStack.
      st = CalcState{};
      setAngle(st, angle);
      setStack(c.x, c.y, "7", "8");
      // Starts from false so that the check for true after the key proves the key itself set the
      // flag.
      st.liftPending = false;
      // The console is not reset between runs and its count may carry over, so only the difference
      // across the key press means anything.
      const int beeps = con.beeps();
      functionKey(c.row, c.key);
      EXPECT_EQ(st.X, c.resultX);
      EXPECT_EQ(st.Y, c.resultY);
      // y^x and pi move the stack; everything else leaves Z and T (refreshed).
      const bool drops = c.row == kRowPowers && c.key == 4;
      // F4 on the trig row enters pi, the one key in this table that pushes the stack up instead
      // of working on X.
      const bool lifts = c.row == kRowTrig && c.key == 4;
      // With Y = 2, Z = 7 and T = 8 before the key, y^x drops T's 8 into Z, while pi pushes the
      // old Y into Z. That Y has been refreshed, so "2" is converted to a number and back to get
      // the expected " 2".
      EXPECT_EQ(st.Z, drops ? " 8" : lifts ? numberToText(textToNumber(c.y)) : " 7");
      // A drop leaves T as it was, so Z and T both read 8 after y^x. The lift by pi moves the 7
      // from Z into T and loses the 8.
      EXPECT_EQ(st.T, lifts ? " 7" : " 8");
      // Last X keeps the text exactly as it stood in X before the key, without the sign column a
      // refresh would add: "4", not " 4".
      EXPECT_EQ(st.lastX, c.x);
      EXPECT_TRUE(st.liftPending);
      EXPECT_FALSE(st.replaceX);
      EXPECT_EQ(st.fixDigits, 16);
      EXPECT_EQ(st.radians(), angle == kRad);
      EXPECT_EQ(con.beeps(), beeps);
      // The screen is checked apart from the registers, since a key could store the right text and
      // still leave the old one drawn. Padding to the full 24 columns also catches leftover
      // characters of a longer earlier text.
      EXPECT_EQ(registerRow(10), padded(c.resultX));
      EXPECT_EQ(registerRow(11), padded(c.resultY));
    }
  }
}

// The square of 1E200 is 1E400, past the double range of about 1.8E308 but well within the working
// format. The radius, about 1.414E200, fits a double again, so an Overflow here would mean the
// squares had been narrowed too early. No angle unit is set: the 45 relies on a fresh state being
// in degrees.
TEST_F(MathRowsTest, ToPolarKeepsHugeSquaresInTheWorkingRange) {
  setStack("1E200", "1E200");
  functionKey(kRowPolar, 1);
  // Dividing by 1e200 brings the radius back to about 1.414, where 1e-15 is one unit of the 16th
  // digit. That leaves room for the rounding of the shown text and of the division.
  EXPECT_NEAR(textToNumber(st.X) / 1e200, std::numbers::sqrt2, 1e-15);
  EXPECT_EQ(st.Y, " 45");
}

// 8.988465674311579E307 reads as exactly half the largest double.
TEST_F(MathRowsTest, AResultThatIsTheLargestDoubleSurvivesTheRefreshes) {
  // The largest double is 1.7976931348623157E308. Rounded to 16 digits it would end in 6, and
  // 1.797693134862316D+308 reads as a number beyond the double range, so the next refresh would
  // overflow. The expected text therefore ends in 5. Both signs are tried.
  for (const char* x : {"2", "-2"}) {
    SCOPED_TRACE(std::string("8.988465674311579E307 * ") + x);
    st = CalcState{};
    setStack(x, "8.988465674311579E307");
    keys("*");
    const std::string expected = std::string(x[0] == '-' ? "-" : " ") + "1.797693134862315D+308";
    EXPECT_EQ(st.X, expected);
    // Enter copies the result into Y and refreshes again, so the shown text has to survive being
    // read back as a number and must not change on the way.
    keys("\r");
    EXPECT_EQ(st.Y, expected);
  }
}

// The argument is cut, not rounded: 3.9 sets 3 digits, and 16.5 is still accepted as 16 although
// 17 faults. Using up X drops the stack, so 1.23456 arrives in X, the 7 in Y and the 8 in Z.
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
    // Converting X to a number and back must change nothing, which shows that the rounded value is
    // stored in the usual register form.
    EXPECT_EQ(st.X, numberToText(textToNumber(st.X)));
    // Half a unit of the last kept digit is the most that rounding may move the value: 2 digits
    // allow .005, and 1.23 is .00456 away. With 16 digits the bound is smaller than the gap
    // between neighbouring doubles near 1.2, so the value must come back unchanged.
    EXPECT_NEAR(textToNumber(st.X), 1.23456, 0.5 * std::pow(10.0, -c.digits));
    EXPECT_EQ(st.Y, " 7");
    EXPECT_EQ(st.Z, " 8");
    EXPECT_TRUE(st.liftPending);
  }
}

// A plain text without a point is already whole, and the key stops after copying last X. An
// exponent form without a point, such as " 1D+20" in the table above, takes the ordinary path
// instead and does refresh the stack.
TEST_F(MathRowsTest, IntOnATextWithoutAPointDoesNothingButCopyLastX) {
  // "1.50" is chosen because a refresh would rewrite it as " 1.5", so finding it untouched proves
  // that none took place.
  setStack(" 7", "1.50");
  st.liftPending = false;
  functionKey(kRowPolar, 3);
  EXPECT_EQ(st.X, " 7");
  EXPECT_EQ(st.Y, "1.50");  // no refresh
  EXPECT_EQ(st.lastX, " 7");
  EXPECT_FALSE(st.liftPending);
}

// One key press that must throw, with the fault it must carry.
struct FaultCase {
  const char* name;
  int row;
  int key;
  const char* x;
  const char* y;
  Angle angle;
  FaultCode code;
  // True for 1/x and y^x, which set the flag before they compute and so leave it set when they
  // fault. The other rows fault before reaching that step.
  bool liftPendingAtFault;  // from false before the key
};

// Nothing is rolled back, so the registers must still hold what they held: every
// fault below comes before the operation's first register write.
TEST_F(MathRowsTest, AFaultLeavesLastXCopiedAndTheRegistersUnwritten) {
  // Many arguments sit just past a limit. The reciprocal of 1E-309 is 1E309, so it overflows
  // instead of counting as a division by zero. 10^308.3 is about 1.995E308, and e^x leaves the
  // double range a little above 709.78, hence 710. e^20000 is about 1E8686, beyond even the
  // working format. 1.3E11 degrees is about 2.27E9 radians, over 2^31. The polar radius of 1.5E308
  // twice is about 2.12E308.
  const FaultCase cases[] = {
      {"1/x of 0", kRowPowers, 1, "0", "2", kAny, FaultCode::DivisionByZero, true},
      {"1/x of a tiny subnormal", kRowPowers, 1, "1E-309", "2", kAny, FaultCode::Overflow, true},
      {"x^2 beyond the range", kRowPowers, 2, "1E200", "2", kAny, FaultCode::Overflow, false},
      {"sqrt of a negative", kRowPowers, 3, "-4", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"y^x of a negative base, fractional x", kRowPowers, 4, ".5", "-8", kAny, FaultCode::IllegalFunctionCall, true},
      {"y^x beyond the range", kRowPowers, 4, "400", "10", kAny, FaultCode::Overflow, true},
      {"0^x of a negative x", kRowPowers, 4, "-2", "0", kAny, FaultCode::DivisionByZero, true},
      {"log 0", kRowLogs, 1, "0", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"log of a negative", kRowLogs, 1, "-100", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"10^x beyond the range", kRowLogs, 2, "308.3", "2", kAny, FaultCode::Overflow, false},
      {"ln of a negative", kRowLogs, 3, "-1", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"e^x beyond the double range", kRowLogs, 4, "710", "2", kAny, FaultCode::Overflow, false},
      {"e^x beyond the working range", kRowLogs, 4, "20000", "2", kAny, FaultCode::Overflow, false},
      {"sin beyond 2^31 radians", kRowTrig, 1, "1.3E11", "2", kDeg, FaultCode::IllegalFunctionCall, false},
      {"cos beyond 2^31 radians", kRowTrig, 2, "1.3E11", "2", kDeg, FaultCode::IllegalFunctionCall, false},
      {"tan beyond 2^31 radians", kRowTrig, 3, "-1.3E11", "2", kDeg, FaultCode::IllegalFunctionCall, false},
      {"sin beyond 2^31", kRowTrig, 1, "2.2E9", "2", kRad, FaultCode::IllegalFunctionCall, false},
      {"cos beyond 2^31", kRowTrig, 2, "-2.2E9", "2", kRad, FaultCode::IllegalFunctionCall, false},
      {"tan beyond 2^31", kRowTrig, 3, "2.2E9", "2", kRad, FaultCode::IllegalFunctionCall, false},
      {"tan 90", kRowTrig, 3, "90", "2", kDeg, FaultCode::DivisionByZero, false},
      {"tan -90", kRowTrig, 3, "-90", "2", kDeg, FaultCode::DivisionByZero, false},
      {"tan 270", kRowTrig, 3, "270", "2", kDeg, FaultCode::DivisionByZero, false},
      {"asin 2", kRowInverse, 1, "2", "2", kDeg, FaultCode::IllegalFunctionCall, false},
      {"asin -1.5", kRowInverse, 1, "-1.5", "2", kRad, FaultCode::IllegalFunctionCall, false},
      {"acos 2", kRowInverse, 2, "2", "2", kDeg, FaultCode::IllegalFunctionCall, false},
      {"acos just beyond -1", kRowInverse, 2, "-1.000000000000001", "2", kRad, FaultCode::IllegalFunctionCall,
       false},
      {"fix 17", kRowInverse, 4, "17", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"fix -1", kRowInverse, 4, "-1", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"fix of a fraction below 0", kRowInverse, 4, "-.5", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"fix of a huge argument", kRowInverse, 4, "1E300", "2", kAny, FaultCode::IllegalFunctionCall, false},
      {"r>p radius beyond the range", kRowPolar, 1, "1.5E308", "1.5E308", kDeg, FaultCode::Overflow, false},
      {"p>r angle beyond 2^31 radians", kRowPolar, 2, "1", "1.3E11", kDeg, FaultCode::IllegalFunctionCall, false},
      {"p>r angle beyond 2^31", kRowPolar, 2, "1", "2.2E9", kRad, FaultCode::IllegalFunctionCall, false},
      {"int of an exponent text beyond the range", kRowPolar, 3, "1E400", "2", kAny, FaultCode::Overflow, false},
      {"an X text beyond the range", kRowLogs, 3, "1E400", "2", kAny, FaultCode::Overflow, false},
  };
  for (const FaultCase& c : cases) {
    for (Angle angle : unitsOf(c.angle)) {
      SCOPED_TRACE(std::string(c.name) + inUnit(angle) + ": x = \"" + c.x + "\", y = \"" + c.y + "\"");
      st = CalcState{};
      setAngle(st, angle);
      // A setting other than the initial 16, so that a fix which faults after changing the digits,
      // or one that restores the default, would show up below.
      st.fixDigits = 4;
      setStack(c.x, c.y, "7", "8");
      st.liftPending = false;
      const int beeps = con.beeps();
      try {
        functionKey(c.row, c.key);
        // Records the failure without leaving the loop, so the remaining cases still run.
        ADD_FAILURE() << "no fault";
      } catch (const Fault& f) {
        EXPECT_EQ(f.code(), c.code);
      }
      // The texts are compared in the form they were set, "7" and not " 7", so even a refresh that
      // kept every value would fail here.
      EXPECT_EQ(st.X, c.x);
      EXPECT_EQ(st.Y, c.y);
      EXPECT_EQ(st.Z, "7");
      EXPECT_EQ(st.T, "8");
      // The copy to last X comes before the step that faults, so it is the one register that has
      // changed.
      EXPECT_EQ(st.lastX, c.x);
      EXPECT_EQ(st.liftPending, c.liftPendingAtFault);
      EXPECT_FALSE(st.replaceX);
      EXPECT_EQ(st.fixDigits, 4);
      EXPECT_EQ(st.radians(), angle == kRad);
      EXPECT_EQ(con.beeps(), beeps);
    }
  }
}

// The bound is on x / angleFactor: in DEG just under 2^31 radians still computes.
TEST_F(MathRowsTest, TheTrigonometricRangeBoundIsOnTheAngleInRadians) {
  // 2^31 times 180/pi is about 123041749603.8, which puts the two degree arguments on either side
  // of the bound. In radians 2147483648 is 2^31 itself and still computes, while 2147483904 is 256
  // more and faults. The accepted degree argument is 283 degrees past a full turn, away from the
  // poles of tan, so no division by zero interferes.
  struct Case { const char* x; Angle angle; bool faults; };
  const Case cases[] = {
      {"123041749603", kDeg, false}, {"123041749604", kDeg, true},
      {"2147483648", kRad, false},   {"2147483904", kRad, true},
  };
  for (const Case& c : cases) {
    // F4 on this row is pi, which takes no angle and so has no bound to test.
    for (int key : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.x) + inUnit(c.angle) + ", key F" + std::to_string(key));
      st = CalcState{};
      setAngle(st, c.angle);
      setStack(c.x);
      bool faulted = false;
      try {
        functionKey(kRowTrig, key);
      } catch (const Fault& f) {
        faulted = true;
        EXPECT_EQ(f.code(), FaultCode::IllegalFunctionCall);
      }
      EXPECT_EQ(faulted, c.faults);
    }
  }
}

// The flag that 1/x sets before it faults outlives the exception. The typed 5 therefore starts a
// new number and pushes the 0 into Y and the 2 into Z. The flag is cleared first, so the lift can
// only come from the failed key.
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
  // Exact equality is intended: a constant that differs in its last bit would shift results in
  // degrees.
  EXPECT_EQ(kDegreesPerRadian, 180 / std::numbers::pi);
  // The constant is a text, so what counts is that reading it gives the very double nearest pi.
  EXPECT_EQ(textToNumber(kPiText), std::numbers::pi);
  // The longest entry that can be typed must fill a register row exactly; a narrower row could not
  // show all of it.
  EXPECT_EQ(static_cast<std::size_t>(kRegisterWidth), kMaxEntryLength);
  // The fixture's registerRow reads 24 columns from column 39, so the last one is 62 and the frame
  // follows at 63. Moving the box means changing the fixture as well.
  EXPECT_EQ(kRegisterColumn + kRegisterWidth, 63);  // the stack box's right frame
}

}  // namespace
}  // namespace morvante
