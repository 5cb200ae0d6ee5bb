// Which inputs fault, with which code, in the formulas the operations evaluate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {
namespace {

// The double nearest 180/pi, by which angles in degrees are divided.
constexpr double kAngleFactor = 57.29577951308232;

// One expected fault: the formula is run only for what it throws.
struct FaultRow {
  const char* name;
  // Returning void discards the result. Where a formula has no store, the fault has to come from
  // the function itself: 10^5000 faults inside power, while 2^1024 is an ordinary working value
  // that faults only when store brings it to a double.
  std::function<void()> formula;
  FaultCode code;
};

// Runs each formula and compares the code it faults with, since several inputs differ only in
// that: 5 / 0 is a division by zero but 0 / 0 is an overflow, and the same two codes come back
// when r->p divides by x = 0.
TEST(Faults, EachFaultingInputFaultsWithItsCode) {
  using enum FaultCode;
  const FaultRow rows[] = {
      {"1E308 + 1E308", [] { store(Working{1e308} + 1e308); }, Overflow},
      {"1E308 x 10", [] { store(Working{1e308} * 10); }, Overflow},
      {"-1E308 - 1E308", [] { store(Working{-1e308} - 1e308); }, Overflow},
      {"5 / 0", [] { divide(5, 0); }, DivisionByZero},
      {"-5 / -0", [] { divide(-5, -0.0); }, DivisionByZero},
      {"0 / 0", [] { divide(0, 0); }, Overflow},
      {"1E300 / 1E-300", [] { store(divide(1e300, 1e-300)); }, Overflow},
      {"1/x of 0", [] { divide(1, 0); }, DivisionByZero},
      {"1/x of 5E-309", [] { store(divide(1, 5e-309)); }, Overflow},
      {"x^2 of 1.35E154", [] { store(power(1.35e154, 2)); }, Overflow},
      {"x^2 of -1.35E154", [] { store(power(-1.35e154, 2)); }, Overflow},
      {"sqrt of -4", [] { squareRoot(-4); }, IllegalFunctionCall},
      {"sqrt of the smallest negative subnormal", [] { squareRoot(-0x1p-1074); },
       IllegalFunctionCall},
      {"(-8)^(1/3)", [] { power(-8, Working{1.0 / 3}); }, IllegalFunctionCall},
      {"(-2)^0.5", [] { power(-2, 0.5); }, IllegalFunctionCall},
      {"(-2)^(2^64)", [] { power(-2, 0x1p64); }, IllegalFunctionCall},
      {"(-2)^(-2^64)", [] { power(-2, -0x1p64); }, IllegalFunctionCall},
      {"0^-1", [] { power(0, -1); }, IllegalFunctionCall},
      {"2^1024", [] { store(power(2, 1024)); }, Overflow},
      {"10^308.3", [] { store(power(10, 308.3)); }, Overflow},
      {"10^5000, beyond the working range", [] { power(10, 5000); }, Overflow},
      {"(-10)^5001, beyond the working range", [] { power(-10, 5001); }, Overflow},
      {"e^709.79", [] { store(power(2.718281828459045, 709.79)); }, Overflow},
      {"ln 0", [] { naturalLog(0); }, IllegalFunctionCall},
      {"ln -0", [] { naturalLog(-0.0); }, IllegalFunctionCall},
      {"ln -1", [] { naturalLog(-1); }, IllegalFunctionCall},
      {"sin of 2^31 + 2^-32", [] { sine(Working{0x1p31} + 0x1p-32); }, IllegalFunctionCall},
      {"cos of -2^31 - 1", [] { cosine(Working{-0x1p31} - 1); }, IllegalFunctionCall},
      {"tan of 1E300", [] { tangent(1e300); }, IllegalFunctionCall},
      {"sin of 1.3E11 degrees", [] { sine(divide(1.3e11, kAngleFactor)); }, IllegalFunctionCall},
      {"r->p with x = 0, y = 1", [] { arcTangent(divide(1, 0)); }, DivisionByZero},
      {"r->p with x = y = 0", [] { arcTangent(divide(0, 0)); }, Overflow},
      {"r->p radius of 1.3E308, 1.3E308",
       [] { store(squareRoot(power(1.3e308, 2) + power(1.3e308, 2))); }, Overflow},
      {"to int16 of 32767.5", [] { toInt16(32767.5); }, Overflow},
      {"to int16 of -32769", [] { toInt16(-32769); }, Overflow},
      {"to int32 of 2^31", [] { toInt32(0x1p31); }, Overflow},
  };
  for (const FaultRow& row : rows) {
    // Names the row in any failure reported inside the loop body, as all rows share the same check
    // lines.
    SCOPED_TRACE(row.name);
    // Caught by hand because EXPECT_THROW checks only the type, and here the code carried by the
    // Fault matters too.
    try {
      row.formula();
      // Not a fatal failure, so the remaining rows still run.
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      // Compared as integers so that a mismatch prints the two code numbers.
      EXPECT_EQ(static_cast<int>(f.code()), static_cast<int>(row.code));
    }
  }
}

// The counterpart of FaultRow: the formula returns its result as a double, so the integer
// conversions are cast.
struct ValueRow {
  const char* name;
  std::function<double()> formula;
  double value;
};

// Several rows are paired with a faulting row above. 1 / 5.6E-309 is about 1.786E308 and still
// fits a double, while 1 / 5E-309 is 2E308 and does not. 1.2E11 degrees is about 2.094E9 radians,
// under the limit of 2^31, while 1.3E11 degrees is about 2.269E9 and over it.
TEST(Faults, InputsJustInsideTheBoundsGiveResults) {
  const ValueRow rows[] = {
      {"0 / 5", [] { return store(divide(0, 5)); }, 0.0},
      {"1/x of 5.6E-309", [] { return store(divide(1, 5.6e-309)); }, 1 / 5.6e-309},
      {"sqrt of -0", [] { return store(squareRoot(-0.0)); }, -0.0},
      {"sin of 2^31", [] { return store(sine(0x1p31)); }, std::sin(0x1p31)},
      {"sin of 1.2E11 degrees", [] { return store(sine(divide(1.2e11, kAngleFactor))); },
       // sin, correctly rounded, of the quotient rounded to the working format;
       // the same on every machine, which a C library's sinl is not.
       0x1.bb67afbd6b035p-1},
      {"1E-300 x 1E-30 underflows to 0", [] { return store(Working{1e-300} * 1e-30); }, 0.0},
      {"10^-330 is 0", [] { return store(power(10, -330)); }, 0.0},
      {"10^-5000, below the working range, is 0", [] { return store(power(10, -5000)); }, 0.0},
      {"to int16 of -32768.5, ties to even", [] { return static_cast<double>(toInt16(-32768.5)); }, -32768},
      {"to int32 of 2.5, ties to even", [] { return static_cast<double>(toInt32(2.5)); }, 2},
  };
  for (const ValueRow& row : rows) {
    SCOPED_TRACE(row.name);
    double v = 0;
    // Fatal on purpose: after a fault v would still hold its initial 0 and the comparisons below
    // would say nothing.
    ASSERT_NO_THROW(v = row.formula());
    EXPECT_EQ(v, row.value);
    // 0.0 == -0.0 holds, so the sign needs its own check. It tells sqrt of -0, which keeps its
    // minus, from the underflows, which give +0.
    EXPECT_EQ(std::signbit(v), std::signbit(row.value));
  }
}

// Pins the numeric codes as well as the texts, so renumbering an enumerator fails here.
TEST(Faults, CarryTheirText) {
  EXPECT_STREQ(Fault(FaultCode::IllegalFunctionCall).what(), "Illegal function call");
  EXPECT_STREQ(Fault(FaultCode::Overflow).what(), "Overflow");
  EXPECT_STREQ(Fault(FaultCode::DivisionByZero).what(), "Division by zero");
  EXPECT_EQ(static_cast<int>(FaultCode::IllegalFunctionCall), 5);
  EXPECT_EQ(static_cast<int>(FaultCode::Overflow), 6);
  EXPECT_EQ(static_cast<int>(FaultCode::DivisionByZero), 11);
}

// The largest double is 2^1024 - 2^971 and half its unit is 2^970, so the two meet at 2^1024 -
// 2^970. That value is a tie, and ties to even would carry it up to 2^1024, so the threshold
// itself already faults.
TEST(Store, FaultsOnlyFromHalfAUnitAboveTheLargestDouble) {
  // One unit of the working format (2^960 here) below 2^1024 - 2^970 still
  // rounds to the largest double.
  const Working threshold = Working{0x1.fffffffffffffp1023} + 0x1p970;
  EXPECT_EQ(threshold, kDoubleOverflowThreshold);
  EXPECT_EQ(store(threshold - 0x1p960), 0x1.fffffffffffffp1023);
  EXPECT_EQ(store(-(threshold - 0x1p960)), -0x1.fffffffffffffp1023);
  EXPECT_THROW(store(threshold), Fault);
  EXPECT_THROW(store(-threshold), Fault);
  // Below the double range a result becomes subnormal or zero, rounded once.
  EXPECT_EQ(store(Working{0x1p-1074} * 0.75), 0x1p-1074);
  // Half the least subnormal is a tie between 0 and 2^-1074 and goes to the even one, 0; the three
  // quarters above are nearer to the whole unit.
  EXPECT_EQ(store(Working{0x1p-1074} / 2), 0.0);
}

}  // namespace
}  // namespace morvante
