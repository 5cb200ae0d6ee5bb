// The functions' results: power's cases, the visible examples, the exact results
// in degrees, and every computed function against MPFR at 256 bits rounded once
// into the working format, required equal bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {
namespace {

// Being a double, this is not exactly 180/pi, and an angle divided by it carries that error even
// in the working format. Only the worked examples use it; the functions with Degrees in their
// names take the angle as it is.
constexpr double kAngleFactor = 57.29577951308232;
// The double nearest e. Its rounding error grows with the exponent: the true e^10 is
// 22026.4657948067165, while this base raised to 10 gives the 22026.465794806703 expected below.
constexpr double kE = 2.718281828459045;

// Working values written as MPFR reads them, and printed in hex.
Working parsed(const char* text) {
  mpfr_t v;
  mpfr_init2(v, kWorkingPrecision);
  // Base 0 lets the prefix choose: "0x1p13000" is read as hexadecimal with a binary exponent, "30"
  // as decimal. A nonzero ternary value means the text had to be rounded, so a test written with
  // such a text fails instead of quietly using a neighbouring value.
  const int ternary = mpfr_strtofr(v, text, nullptr, 0, MPFR_RNDN);
  EXPECT_EQ(ternary, 0) << text << " is not a working value";
  const Working w = toWorking(v);
  mpfr_clear(v);
  return w;
}

// Results are compared through this text rather than with ==. %Ra without a precision prints every
// significant bit, so different values give different texts, and -0 is told from 0.
std::string hexOf(Working w) {
  mpfr_t v;
  mpfr_init2(v, kWorkingPrecision);
  setFromWorking(v, w);
  char* text = nullptr;
  mpfr_asprintf(&text, "%Ra", v);
  std::string out = text;
  // MPFR allocated the text, so MPFR has to free it, and only after it has been copied into out.
  mpfr_free_str(text);
  mpfr_clear(v);
  return out;
}

// The rows cover the cases that are decided before any general computation matters: exponent zero,
// base zero, and the sign of a negative base from the parity of its exponent. 2^64 - 1 is the
// largest odd exponent a 64-bit significand holds; passed through a double it would become 2^64,
// which is even, and the result would change from -1 to 1. Comparing hex texts also requires
// -0^0.5 to be +0.
TEST(Power, FollowsTheCaseOrder) {
  struct Row { const char* name; Working base, exponent, result; };
  const Row rows[] = {
      {"0^0: exponent zero comes first", 0, 0, 1},
      {"(-2)^-0", -2, -0.0, 1},
      {"0^3", 0, 3, 0},
      {"-0^0.5", -0.0, 0.5, 0},
      {"(-2)^3", -2, 3, -8},
      {"(-2)^2", -2, 2, 4},
      {"(-2)^-3", -2, -3, -0.125},
      {"(-1)^(2^64 - 1), odd", -1, parsed("0x1.fffffffffffffffep63"), -1},
      {"(-1)^(2^64 - 2), even", -1, parsed("0x1.fffffffffffffffcp63"), 1},
      {"(-3)^2: a square is positive", -3, 2, 9},
      {"2^10", 2, 10, 1024},
      {"4^0.5", 4, 0.5, 2},
      {"(-10)^-5001, below the working range, is +0", -10, -5001, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hexOf(power(row.base, row.exponent)), hexOf(row.result));
  }
}

TEST(Power, KeepsResultsBeyondTheDoubleRangeInsideAFormula) {
  // 10^4000 is a working number; divided back it is 10^3000 again to a few units.
  const Working big = power(10, 4000);
  // 10^4000 is about 2^13287, far above the largest double but well inside the working range, so
  // power must return it without a fault.
  EXPECT_GT(big, parsed("0x1p13000"));
  // The quotient of the two huge powers is back in the double range, where it can be compared with
  // 10.
  EXPECT_NEAR(nearestDouble(divide(big, power(10, 3999))), 10.0, 1e-14);
}

TEST(VisibleResults, MatchTheWorkedExamples) {
  // e^x is the power of the double e, not the exponential function.
  EXPECT_EQ(store(power(kE, 10)), 22026.465794806703);
  // ln of a subnormal double is an ordinary logarithm.
  EXPECT_NEAR(nearestDouble(naturalLog(1e-310)), -713.8, 0.05);
  // In degrees a right angle is not exactly pi/2: tan is large, cos is not 0.
  const Working rightAngle = divide(90, kAngleFactor);
  // Dividing by the expected size makes the tolerance a relative one of 1%; an absolute tolerance
  // would mean nothing at 1.83E16. The two results are close to reciprocals of each other, because
  // the sine of this angle is practically 1.
  EXPECT_NEAR(store(tangent(rightAngle)) / 1.83e16, 1.0, 0.01);
  EXPECT_NEAR(store(cosine(rightAngle)) / 5.45e-17, 1.0, 0.01);
  // sin 30 in degrees, carried in the working format, rounds to exactly .5.
  EXPECT_EQ(store(sine(divide(30, kAngleFactor))), 0.5);
  // The squares of r->p stay in the working format.
  EXPECT_NEAR(store(squareRoot(power(1e200, 2) + power(1e200, 2))) / 1.4142135623730951e200,
              1.0, 1e-15);
}

TEST(VisibleResults, DisplayRoundingSumStaysInTheWorkingFormat) {
  // (sign(v)·h + v)·p truncated: 0.15 + 0.05 stays below 0.2 in the working
  // format, so 0.15 at one decimal shows 0.1 (in doubles it would be 0.2).
  struct Row { double v, h, p, shown; };
  // The doubles 0.15 and 0.05 add up to 0.19999999999999999722, ten times that is just under 2,
  // and truncation leaves 1, shown as 0.1. 0.25 is exact and the double 0.05 lies slightly above
  // its decimal, so that row comes to just over 3 and shows 0.3.
  const Row rows[] = {{0.15, 0.05, 10, 0.1},   {0.85, 0.05, 10, 0.8},
                      {1.45, 0.05, 10, 1.4},   {0.015, 0.005, 100, 0.01},
                      {0.105, 0.005, 100, 0.1}, {-0.15, 0.05, 10, -0.1},
                      {0.25, 0.05, 10, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.v);
    const Working w = row.v;
    // signW gives h the sign of the value, so the half unit moves it away from zero before
    // truncation moves it back towards zero. For -0.15 the scaled sum is just above -2, which
    // truncates to -1 and shows -0.1.
    EXPECT_EQ(store(divide(truncateW((signW(w) * row.h + w) * row.p), row.p)), row.shown);
  }
}

// The inputs would give other answers if they passed through a double: -2^-16000 would become
// zero, and 1 + 2^-63, the working value right after 1, would compare equal to 1. The sign of -0
// is asked for directly because -0 equals 0. Floor and truncate are told apart by a negative
// fraction.
TEST(SmallFunctions, SignFloorTruncateCompare) {
  EXPECT_EQ(signW(3), 1);
  EXPECT_EQ(signW(parsed("-0x1p-16000")), -1);
  EXPECT_TRUE(signW(-0.0).isNegative());
  EXPECT_EQ(floorW(-2.5), -3);
  EXPECT_EQ(truncateW(-2.5), -2);
  EXPECT_EQ(compare(-0.0, 0.0), 0);
  EXPECT_EQ(compare(1, parsed("0x1.0000000000000002p0")), -1);
  EXPECT_EQ(compare(2, 1), 1);
}

// The exact function, evaluated at the precision of its result.
using Exact = std::function<int(mpfr_ptr out, mpfr_srcptr a, mpfr_srcptr b)>;

// This leaves 192 bits beyond the 64 of a working significand, so it is extremely unlikely that
// the rounding of the reference itself puts a result on the wrong side of a tie.
constexpr mpfr_prec_t kReferencePrecision = 256;

// The working value nearest wide, whose ternary value against the exact result
// is wideTernary: to 64 bits in MPFR's wide default range, then the working
// range and its subnormals, the ternary values keeping it a single rounding.
// Beyond the range it is an infinity.
Working nearestWorking(mpfr_srcptr wide, int wideTernary) {
  mpfr_t narrow;
  mpfr_init2(narrow, kWorkingPrecision);
  int ternary = mpfr_set(narrow, wide, MPFR_RNDN);
  // When narrowing was exact, the direction of the first rounding is the only trace of where the
  // exact result lies. mpfr_subnormalize needs it: a value halfway between two subnormals with a
  // positive ternary was rounded up to that point, so the exact result is below it and must go
  // down, not to even.
  if (ternary == 0) ternary = wideTernary;
  // The exponent range is global state in MPFR. It is saved here and put back below, or the next
  // reference would be evaluated in the narrow working range.
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(kWorkingEmin);
  mpfr_set_emax(kWorkingEmax);
  // Changing the range does not touch existing variables. This call applies it to narrow, turning
  // a value that is too large into an infinity, and has to come before mpfr_subnormalize, which
  // expects a value already inside the range.
  ternary = mpfr_check_range(narrow, ternary, MPFR_RNDN);
  mpfr_subnormalize(narrow, ternary, MPFR_RNDN);
  const Working w = toWorking(narrow);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpfr_clear(narrow);
  return w;
}

// Evaluates f on exact copies of the arguments: a 64-bit significand always fits the 256-bit
// variables. So only the result is rounded, and f must return the ternary value of that rounding.
Working reference(const Exact& f, Working a, Working b) {
  mpfr_t wa, wb, wide;
  // The argument list is variadic and ends at a null pointer, which has to be cast to the pointer
  // type MPFR reads.
  mpfr_inits2(kReferencePrecision, wa, wb, wide, static_cast<mpfr_ptr>(nullptr));
  setFromWorking(wa, a);
  setFromWorking(wb, b);
  const int ternary = f(wide, wa, wb);
  const Working w = nearestWorking(wide, ternary);
  mpfr_clears(wa, wb, wide, static_cast<mpfr_ptr>(nullptr));
  return w;
}

// The top value of the 15-bit exponent field is shared by infinities and NaNs, so a NaN would
// count as infinite too.
bool isInfinite(Working w) { return fieldsOf(w).biasedExponent == 32767; }

// A working value with a random 64-bit significand and |x| in [2^low, 2^high),
// subnormal below 2^-16382.
Working randomWorking(std::mt19937_64& rng, int low, int high, bool bothSigns) {
  // The distribution includes both of its ends, hence high - 1 for a half-open range.
  std::uniform_int_distribution<int> exponent(low, high - 1);
  const int e = exponent(rng);
  const std::uint64_t bits = rng();
  // The leading bit is stored explicitly in this format, so it is set to make the significand a
  // normalised one in [2^63, 2^64).
  const std::uint64_t significand = bits | (std::uint64_t{1} << 63);
  // With bothSigns false the generator is not asked for a sign, so the flag also changes which
  // numbers later calls draw.
  const bool negative = bothSigns && (rng() & 1) != 0;
  if (e >= -16382) return fromFields({significand, e + 16383, negative});
  // Subnormals have exponent field 0 and the fixed scale of 2^-16382, so the significand shifts
  // down instead. At e = -16445 the shift is 63 and leaves 1, the least subnormal; low must not be
  // smaller, because a shift by 64 is undefined.
  return fromFields({significand >> (-16382 - e), 0, negative});
}

// The working value one unit above or below a normal w of the same binade.
Working neighbour(Working w, int units) {
  WorkingFields f = fieldsOf(w);
  // The cast through int64_t sign-extends a negative count, and unsigned wraparound then makes the
  // addition a subtraction. The significand has no sign, so +1 moves away from zero for negative
  // values as well.
  f.significand += static_cast<std::uint64_t>(static_cast<std::int64_t>(units));
  return fromFields(f);
}

// The working value nearest k * pi / 2.
Working nearestMultipleOfHalfPi(int k) {
  mpfr_t wide;
  mpfr_init2(wide, kReferencePrecision);
  mpfr_const_pi(wide, MPFR_RNDN);
  mpfr_mul_si(wide, wide, k, MPFR_RNDN);
  // Halving only lowers the exponent and is exact, so pi and the product are the only roundings
  // before the final one.
  mpfr_div_2ui(wide, wide, 1, MPFR_RNDN);
  const Working w = nearestWorking(wide, 1);  // pi is never exact
  mpfr_clear(wide);
  return w;
}

// Two parallel lists: second[i] belongs to first[i]. Filling them through add keeps the lengths
// equal, which the loop over the rows depends on. Functions of one argument leave b at its default
// and ignore it.
struct Arguments {
  std::vector<Working> first, second;
  void add(Working a, Working b = Working{}) {
    first.push_back(a);
    second.push_back(b);
  }
};

// Pairs a function under test with its MPFR counterpart. Both take two arguments, so that one loop
// serves every function; first, unary and inDegrees adapt those that need only one.
struct ReferenceRow {
  const char* name;
  std::function<Working(Working, Working)> f;
  Exact exact;
  Arguments arguments;
  // What an infinite exact result means: the fault the function raises.
  FaultCode onInfinity = FaultCode::Overflow;
  // power's range rule: a result below the normal range is +0.
  bool belowNormalIsZero = false;
};

// Runs every row's arguments; failures name the function and the arguments in hex.
void expectNearestEverywhere(const std::vector<ReferenceRow>& rows) {
  for (const ReferenceRow& row : rows) {
    int failures = 0;
    // A row gives up after ten counted failures, so that a broken function does not flood the log,
    // and the next row still runs.
    for (std::size_t i = 0; i < row.arguments.first.size() && failures < 10; ++i) {
      const Working a = row.arguments.first[i];
      const Working b = row.arguments.second[i];
      SCOPED_TRACE(std::string(row.name) + " of " + hexOf(a) + ", " + hexOf(b));
      Working expected = reference(row.exact, a, b);
      // Exponent field 0 means zero or subnormal. The replacement is +0 even for a negative
      // result, as for an odd power of a negative base that falls below the normal range.
      if (row.belowNormalIsZero && fieldsOf(expected).biasedExponent == 0) expected = parsed("0");
      if (isInfinite(expected)) {
        // An infinite reference means the function must throw; returning an infinity is a failure
        // too.
        try {
          row.f(a, b);
          ADD_FAILURE() << "no fault";
          ++failures;
        } catch (const Fault& f) {
          EXPECT_EQ(static_cast<int>(f.code()), static_cast<int>(row.onInfinity));
        }
        // Nothing was returned, so there is no value to compare.
        continue;
      }
      const std::string actual = hexOf(row.f(a, b));
      EXPECT_EQ(actual, hexOf(expected));
      if (actual != hexOf(expected)) ++failures;
    }
  }
}

// Turns an MPFR function of one argument into an Exact. The ternary value has to be passed on,
// since nearestWorking uses it.
Exact unary(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  return [f](mpfr_ptr out, mpfr_srcptr a, mpfr_srcptr) { return f(out, a, MPFR_RNDN); };
}
// MPFR's functions ending in u take the number of units in a full turn; 360 makes the unit a
// degree, for the argument of sinu and for the result of asinu alike.
Exact inDegrees(int (*f)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t)) {
  return [f](mpfr_ptr out, mpfr_srcptr a, mpfr_srcptr) { return f(out, a, 360, MPFR_RNDN); };
}
std::function<Working(Working, Working)> first(Working (*f)(Working)) {
  return [f](Working a, Working) { return f(a); };
}

TEST(CorrectRounding, TrigonometricFunctionsAreNearestInBothUnits) {
  // A fixed seed, so a failing argument comes up again on the next run.
  std::mt19937_64 rng(2026);
  Arguments radians;
  // An exponent below 31 keeps the magnitude under 2^31, the largest angle in radians the
  // functions accept; 2^31 itself is added with the edges.
  for (int i = 0; i < 600; ++i) radians.add(randomWorking(rng, -40, 31, true));
  // Near these points the sine or the cosine almost vanishes, so nearly all leading bits cancel
  // when the multiple of pi/2 is taken off. An imprecise pi shows up here first.
  for (int k = -200; k <= 200; ++k) {
    const Working nearest = nearestMultipleOfHalfPi(k);
    radians.add(nearest);
    // k = 0 is left out because neighbour needs a normal value.
    if (k != 0) radians.add(neighbour(nearest, 1)), radians.add(neighbour(nearest, -1));
  }
  // The range ends: 2^31 and the value below it, the least subnormal, zeros.
  for (const char* edge : {"0x1p31", "-0x1p31", "0xffffffffffffffffp-33", "0x1p-16445",
                           "-0x1p-16445", "0x1p-16382", "0", "-0"}) {
    radians.add(parsed(edge));
  }
  Arguments degrees;
  for (int i = 0; i < 600; ++i) degrees.add(randomWorking(rng, -40, 40, true));
  // Degrees have no upper limit, as whole turns of 360 can be removed exactly, so the angles run
  // up to the end of the working range.
  for (int i = 0; i < 100; ++i) degrees.add(randomWorking(rng, 40, 16384, true));
  // Results below the normal range, rounded to a subnormal's shorter significand.
  for (int i = 0; i < 100; ++i) degrees.add(randomWorking(rng, -16445, -16370, true));
  // Steps of 15 from -720 to 720 meet the exact results, such as sin 30 = 0.5, and the poles of
  // the tangent. At 90 MPFR's tangent is infinite, which is why that row expects DivisionByZero;
  // one unit to either side the result is large but finite.
  for (int k = -48; k <= 48; ++k) {
    const Working multiple = parsed(std::to_string(15 * k).c_str());
    degrees.add(multiple);
    if (k != 0) degrees.add(neighbour(multiple, 1)), degrees.add(neighbour(multiple, -1));
  }
  for (const char* edge : {"0x1p-16445", "-0x1p-16445", "0", "-0", "0xffffffffffffffffp16320"}) {
    degrees.add(parsed(edge));
  }
  expectNearestEverywhere({
      {"sin", first(sine), unary(mpfr_sin), radians},
      {"cos", first(cosine), unary(mpfr_cos), radians},
      {"tan", first(tangent), unary(mpfr_tan), radians},
      {"sin in degrees", first(sineDegrees), inDegrees(mpfr_sinu), degrees},
      {"cos in degrees", first(cosineDegrees), inDegrees(mpfr_cosu), degrees},
      {"tan in degrees", first(tangentDegrees), inDegrees(mpfr_tanu), degrees,
       FaultCode::DivisionByZero},
  });
}

TEST(CorrectRounding, InverseTrigonometricFunctionsAreNearestInBothUnits) {
  std::mt19937_64 rng(7);
  Arguments unitInterval, anywhere, points;
  // Exponents below 0 keep the magnitude under 1, inside the domain of arcsine and arccosine; the
  // ends 1 and -1 and the values next to them are added as edges, where both curves are steepest.
  for (int i = 0; i < 500; ++i) unitInterval.add(randomWorking(rng, -80, 0, true));
  for (const char* edge : {"1", "-1", "0xffffffffffffffffp-64", "-0xffffffffffffffffp-64",
                           "0.5", "-0.5", "0x1p-16445", "-0x1p-16382", "0", "-0"}) {
    unitInterval.add(parsed(edge));
  }
  for (int i = 0; i < 500; ++i) anywhere.add(randomWorking(rng, -16445, 16384, true));
  for (const char* edge : {"1", "-1", "0", "-0", "0xffffffffffffffffp16320"}) {
    anywhere.add(parsed(edge));
  }
  // With both exponents drawn from the whole range, y / x itself often overflows or underflows the
  // working format although the angle does not. These points check that the angle does not depend
  // on that quotient being representable.
  for (int i = 0; i < 400; ++i) {
    const Working y = randomWorking(rng, -16445, 16384, true);
    const Working x = randomWorking(rng, -16445, 16384, true);
    // Stored in the order arcTangent2 and mpfr_atan2 take them: y first.
    points.add(y, x);
  }
  // Points whose angles are not close to the axes.
  for (int i = 0; i < 400; ++i) {
    const Working y = randomWorking(rng, -8, 8, true);
    const Working x = randomWorking(rng, -8, 8, true);
    points.add(y, x);
  }
  const auto atan2Degrees = [](mpfr_ptr out, mpfr_srcptr y, mpfr_srcptr x) {
    return mpfr_atan2u(out, y, x, 360, MPFR_RNDN);
  };
  const auto atan2Radians = [](mpfr_ptr out, mpfr_srcptr y, mpfr_srcptr x) {
    return mpfr_atan2(out, y, x, MPFR_RNDN);
  };
  expectNearestEverywhere({
      {"asin", first(arcSine), unary(mpfr_asin), unitInterval},
      {"acos", first(arcCosine), unary(mpfr_acos), unitInterval},
      {"atan", first(arcTangent), unary(mpfr_atan), anywhere},
      {"asin in degrees", first(arcSineDegrees), inDegrees(mpfr_asinu), unitInterval},
      {"acos in degrees", first(arcCosineDegrees), inDegrees(mpfr_acosu), unitInterval},
      {"atan in degrees", first(arcTangentDegrees), inDegrees(mpfr_atanu), anywhere},
      {"atan2", arcTangent2, atan2Radians, points},
      {"atan2 in degrees", arcTangent2Degrees, atan2Degrees, points},
  });
}

TEST(CorrectRounding, LogarithmsAndPowersAreNearestUpToTheEndsOfTheRange) {
  std::mt19937_64 rng(9);
  Arguments positives;
  for (int i = 0; i < 600; ++i) positives.add(randomWorking(rng, -16445, 16384, false));
  for (int k = -40; k <= 40; ++k) positives.add(neighbour(parsed("1"), k));
  // 10^27 is the last power of ten that is exact in 64 bits, since 5^27 is below 2^63 and 5^28 is
  // above 2^64; parsed would reject 1e28. The common logarithm must give the whole number for each
  // of them.
  for (int k = 0; k <= 27; ++k) positives.add(parsed(("1e" + std::to_string(k)).c_str()));
  positives.add(parsed("0x1p-16445"));
  positives.add(parsed("0xffffffffffffffffp16320"));

  // Exponents reaching past both ends of the range: |x| up to 2^14 and 2^13.
  Arguments exponents, decimalExponents;
  for (int i = 0; i < 600; ++i) exponents.add(randomWorking(rng, -70, 14, true));
  for (int i = 0; i < 600; ++i) decimalExponents.add(randomWorking(rng, -70, 13, true));
  // The ends of the range lie near 10^4932 and 10^-4932, so these whole exponents include some
  // that must fault and some that must give +0.
  for (int k = -5000; k <= 5000; k += 37) decimalExponents.add(parsed(std::to_string(k).c_str()));
  // Where e^x crosses the largest value, the least normal and the least subnormal.
  // Each edge is 16384, -16382 and -16446 times ln 2, and its neighbours.
  for (const char* edge : {"0xb17217f7d1cf79acp-50", "-0xb16c8c671210eb30p-50",
                           "-0xb21dfe7f09e2baaap-50"}) {
    // The neighbours step across each edge one unit at a time, so a limit that is off by a single
    // unit is caught.
    for (int k = -2; k <= 2; ++k) exponents.add(neighbour(parsed(edge), k));
  }

  Arguments powers;
  for (int i = 0; i < 400; ++i) {
    // Bases up to 2^200 in size with exponents up to 2^16 run far past both ends of the range, so
    // this loop covers overflow and the +0 rule as well as ordinary results.
    const Working base = randomWorking(rng, -200, 200, false);
    const Working exponent = randomWorking(rng, -70, 16, true);
    powers.add(base, exponent);
  }
  // Bases near 1 with large exponents, where the logarithm's error would show.
  for (int i = 0; i < 200; ++i) {
    const Working base = randomWorking(rng, 0, 1, false);
    const Working exponent = randomWorking(rng, 10, 64, true);
    powers.add(base, exponent);
  }
  // Negative bases with whole exponents, odd and even, up to the range ends.
  std::uniform_int_distribution<int> whole(-20000, 20000);
  for (int i = 0; i < 300; ++i) {
    const Working base = randomWorking(rng, -4, 4, true);
    // Drawn as an integer because power faults for a negative base with a fractional exponent; the
    // loops with fractional exponents use positive bases only.
    const int exponent = whole(rng);
    powers.add(base, parsed(std::to_string(exponent).c_str()));
  }
  for (int k = -5000; k <= 5000; k += 53) powers.add(parsed("10"), parsed(std::to_string(k).c_str()));

  const auto pow = [](mpfr_ptr out, mpfr_srcptr base, mpfr_srcptr exponent) {
    return mpfr_pow(out, base, exponent, MPFR_RNDN);
  };
  // Only the last three rows turn on the +0 rule. The logarithms do not need it: over the whole
  // range they stay within about 11400 in size, and none of their nonzero results comes near a
  // subnormal.
  expectNearestEverywhere({
      {"ln", first(naturalLog), unary(mpfr_log), positives},
      {"log10", first(commonLog), unary(mpfr_log10), positives},
      {"e^x", first(exponential), unary(mpfr_exp), exponents, FaultCode::Overflow, true},
      {"10^x", first(tenToThe), unary(mpfr_exp10), decimalExponents, FaultCode::Overflow, true},
      {"power", power, pow, powers, FaultCode::Overflow, true},
  });
}

// Here the expected values are written out instead of computed by MPFR, so the rows also fix
// choices the reference test does not reach, such as zero arguments to atan2. The names give
// points as (x, y) while the calls take y first: (-1, 1) is the call with 1 and then -1.
TEST(ExactResults, AnglesInDegreesLogarithmsAndPowersAreExactWhereTheResultIsAWorkingValue) {
  struct Row {
    const char* name;
    std::function<Working()> f;
    const char* expected;
  };
  const auto w = parsed;
  // 360 * 2^50 + 30: a huge angle, still exactly 30 degrees past whole turns.
  const Working hugeThirty = parsed("405323966463344670");
  // The expected zeros are +0, and the hex comparison enforces it. That departs from the C
  // library's atan2: a y of -0 counts as +0, so (1, -0) gives 0 rather than -0 and (-1, -0) gives
  // 180 rather than -180.
  const Row rows[] = {
      {"sin 30", [&] { return sineDegrees(w("30")); }, "0.5"},
      {"sin 150", [&] { return sineDegrees(w("150")); }, "0.5"},
      {"sin -30", [&] { return sineDegrees(w("-30")); }, "-0.5"},
      {"sin 90", [&] { return sineDegrees(w("90")); }, "1"},
      {"sin 180", [&] { return sineDegrees(w("180")); }, "0"},
      {"sin 270", [&] { return sineDegrees(w("270")); }, "-1"},
      {"sin 360", [&] { return sineDegrees(w("360")); }, "0"},
      {"sin of 360 * 2^50 + 30", [&] { return sineDegrees(hugeThirty); }, "0.5"},
      {"cos 0", [&] { return cosineDegrees(w("0")); }, "1"},
      {"cos 60", [&] { return cosineDegrees(w("60")); }, "0.5"},
      {"cos 90", [&] { return cosineDegrees(w("90")); }, "0"},
      {"cos 120", [&] { return cosineDegrees(w("120")); }, "-0.5"},
      {"cos 180", [&] { return cosineDegrees(w("180")); }, "-1"},
      {"cos -90", [&] { return cosineDegrees(w("-90")); }, "0"},
      {"tan 45", [&] { return tangentDegrees(w("45")); }, "1"},
      {"tan 135", [&] { return tangentDegrees(w("135")); }, "-1"},
      {"tan -45", [&] { return tangentDegrees(w("-45")); }, "-1"},
      {"tan 225", [&] { return tangentDegrees(w("225")); }, "1"},
      {"tan 360", [&] { return tangentDegrees(w("360")); }, "0"},
      {"asin 1", [&] { return arcSineDegrees(w("1")); }, "90"},
      {"asin .5", [&] { return arcSineDegrees(w("0.5")); }, "30"},
      {"asin -1", [&] { return arcSineDegrees(w("-1")); }, "-90"},
      {"acos 1", [&] { return arcCosineDegrees(w("1")); }, "0"},
      {"acos -1", [&] { return arcCosineDegrees(w("-1")); }, "180"},
      {"acos 0", [&] { return arcCosineDegrees(w("0")); }, "90"},
      {"acos .5", [&] { return arcCosineDegrees(w("0.5")); }, "60"},
      {"acos -.5", [&] { return arcCosineDegrees(w("-0.5")); }, "120"},
      {"atan 1", [&] { return arcTangentDegrees(w("1")); }, "45"},
      {"atan -1", [&] { return arcTangentDegrees(w("-1")); }, "-45"},
      {"atan2 of (x, y) = (1, 1)", [&] { return arcTangent2Degrees(w("1"), w("1")); }, "45"},
      {"atan2 of (-1, 1)", [&] { return arcTangent2Degrees(w("1"), w("-1")); }, "135"},
      {"atan2 of (-1, 0)", [&] { return arcTangent2Degrees(w("0"), w("-1")); }, "180"},
      {"atan2 of (-1, -0)", [&] { return arcTangent2Degrees(w("-0"), w("-1")); }, "180"},
      {"atan2 of (-1, -1)", [&] { return arcTangent2Degrees(w("-1"), w("-1")); }, "-135"},
      {"atan2 of (0, 2)", [&] { return arcTangent2Degrees(w("2"), w("0")); }, "90"},
      {"atan2 of (-0, -2)", [&] { return arcTangent2Degrees(w("-2"), w("-0")); }, "-90"},
      {"atan2 of (1, -0)", [&] { return arcTangent2Degrees(w("-0"), w("1")); }, "0"},
      {"atan2 of (0, 0)", [&] { return arcTangent2Degrees(w("0"), w("0")); }, "0"},
      {"atan2 of (-0, -0)", [&] { return arcTangent2Degrees(w("-0"), w("-0")); }, "0"},
      {"atan2 in radians of (-0, -0)", [&] { return arcTangent2(w("-0"), w("-0")); }, "0"},
      {"atan2 in radians of (-1, -0) is the nearest pi",
       [&] { return arcTangent2(w("-0"), w("-1")); }, "0xc90fdaa22168c235p-62"},
      {"log 1", [&] { return commonLog(w("1")); }, "0"},
      {"log 100", [&] { return commonLog(w("100")); }, "2"},
      {"log 1000", [&] { return commonLog(w("1000")); }, "3"},
      {"log 1E27", [&] { return commonLog(w("1e27")); }, "27"},
      {"ln 1", [&] { return naturalLog(w("1")); }, "0"},
      {"e^0", [&] { return exponential(w("-0")); }, "1"},
      {"10^3", [&] { return tenToThe(w("3")); }, "1000"},
      {"10^27", [&] { return tenToThe(w("27")); }, "1e27"},
      {"10^-3 is no power of two: nearest", [&] { return tenToThe(w("-3")); },
       "0x83126e978d4fdf3bp-73"},
      {"e^x far below the range is +0", [&] { return exponential(w("-20000")); }, "0"},
      {"10^x below the normal range is +0", [&] { return tenToThe(w("-4940")); }, "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The expected text goes through parsed as well, so it must itself be an exact working value;
    // the nearest pi is therefore written in hex.
    EXPECT_EQ(hexOf(row.f()), hexOf(parsed(row.expected)));
  }
}

// The inputs sit right outside the limits. 1 + 2^-63 is the first working value above 1. The range
// ends at 2^16384, which is e^11356.52, so 11357 is the first whole exponent to overflow; 10^4932
// still fits and 10^4933 does not.
TEST(ExactResults, NewFunctionsFaultOnlyOutsideTheirDomains) {
  using enum FaultCode;
  struct Row {
    const char* name;
    std::function<void()> f;
    FaultCode code;
  };
  const auto w = parsed;
  // The tangent rows need angles taken in degrees, where 90 is exactly a pole even after 2^50
  // whole turns. Divided by kAngleFactor, 90 only comes near the pole and gives a large finite
  // tangent.
  const Row rows[] = {
      {"tan 90", [&] { tangentDegrees(w("90")); }, DivisionByZero},
      {"tan -90", [&] { tangentDegrees(w("-90")); }, DivisionByZero},
      {"tan 270", [&] { tangentDegrees(w("270")); }, DivisionByZero},
      {"tan of 360 * 2^50 + 90", [&] { tangentDegrees(w("405323966463344730")); },
       DivisionByZero},
      {"asin of 1 + 2^-63", [&] { arcSine(w("0x8000000000000001p-63")); }, IllegalFunctionCall},
      {"asin -2", [&] { arcSine(w("-2")); }, IllegalFunctionCall},
      {"acos 2", [&] { arcCosine(w("2")); }, IllegalFunctionCall},
      {"asin 1.5 in degrees", [&] { arcSineDegrees(w("1.5")); }, IllegalFunctionCall},
      {"acos of -1 - 2^-63 in degrees", [&] { arcCosineDegrees(w("-0x8000000000000001p-63")); },
       IllegalFunctionCall},
      {"log 0", [&] { commonLog(w("0")); }, IllegalFunctionCall},
      {"log -0", [&] { commonLog(w("-0")); }, IllegalFunctionCall},
      {"log -1", [&] { commonLog(w("-1")); }, IllegalFunctionCall},
      {"e^11357", [&] { exponential(w("11357")); }, Overflow},
      {"10^4933", [&] { tenToThe(w("4933")); }, Overflow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      // No store is involved, so the function has to raise the fault itself, at the limits of the
      // working format and not those of a double.
      row.f();
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(static_cast<int>(f.code()), static_cast<int>(row.code));
    }
  }
}

}  // namespace
}  // namespace morvante
