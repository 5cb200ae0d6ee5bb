// The functions' results where the working format shows: power's cases, the
// visible examples, and accuracy against a quad-precision reference.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arith/functions.hpp"
#include "arith/x87_bridge.hpp"

namespace morvante {
namespace {

constexpr double kAngleFactor = 57.29577951308232;
constexpr double kE = 2.718281828459045;

std::string hexOf(Working w) {
  char b[64];
  std::snprintf(b, sizeof b, "%La", toX87(w));
  return b;
}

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
      {"(-1)^(2^64 - 1), odd", -1, fromX87(0x1.fffffffffffffffep63L), -1},
      {"(-1)^(2^64 - 2), even", -1, fromX87(0x1.fffffffffffffffcp63L), 1},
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
  EXPECT_GT(big, fromX87(0x1p13000L));
  EXPECT_NEAR(nearestDouble(divide(big, power(10, 3999))), 10.0, 1e-14);
}

TEST(VisibleResults, MatchTheWorkedExamples) {
  // e^x is the power of the double e, not the exponential function.
  EXPECT_EQ(store(power(kE, 10)), 22026.465794806703);
  // ln of a subnormal double is an ordinary logarithm.
  EXPECT_NEAR(nearestDouble(naturalLog(1e-310)), -713.8, 0.05);
  // In degrees a right angle is not exactly pi/2: tan is large, cos is not 0.
  const Working rightAngle = divide(90, kAngleFactor);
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
  const Row rows[] = {{0.15, 0.05, 10, 0.1},   {0.85, 0.05, 10, 0.8},
                      {1.45, 0.05, 10, 1.4},   {0.015, 0.005, 100, 0.01},
                      {0.105, 0.005, 100, 0.1}, {-0.15, 0.05, 10, -0.1},
                      {0.25, 0.05, 10, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.v);
    const Working w = row.v;
    EXPECT_EQ(store(divide(truncateW((signW(w) * row.h + w) * row.p), row.p)), row.shown);
  }
}

TEST(SmallFunctions, SignFloorTruncateCompare) {
  EXPECT_EQ(signW(3), 1);
  EXPECT_EQ(signW(fromX87(-0x1p-16000L)), -1);
  EXPECT_TRUE(signW(-0.0).isNegative());
  EXPECT_EQ(floorW(-2.5), -3);
  EXPECT_EQ(truncateW(-2.5), -2);
  EXPECT_EQ(compare(-0.0, 0.0), 0);
  EXPECT_EQ(compare(1, fromX87(0x1.0000000000000002p0L)), -1);
  EXPECT_EQ(compare(2, 1), 1);
}

// Error of r in units of the last place of the working format, at the
// magnitude of the reference.
double ulpsOff(Working r, __float128 reference) {
  if (reference == 0) return r == 0 ? 0 : 1e30;
  const int exponent = ilogbq(reference);
  const __float128 unit = ldexpq(1, exponent - 63);
  return static_cast<double>(fabsq(static_cast<__float128>(toX87(r)) - reference) / unit);
}

struct Accuracy {
  const char* name;
  std::function<Working(Working)> f;
  std::function<__float128(__float128)> reference;
  std::vector<Working> arguments;
};

// Bound on the error of every function: "a few units in the last place".
constexpr double kUlpBound = 3;

std::vector<Working> logUniform(std::mt19937_64& rng, int count, double lowExp, double highExp,
                                bool bothSigns) {
  std::uniform_real_distribution<double> e(lowExp, highExp);
  std::vector<Working> out;
  for (int i = 0; i < count; ++i) {
    // Full 64-bit significands, not just doubles.
    Working x = fromX87(exp2l(static_cast<long double>(e(rng))) *
                        (1 + static_cast<long double>(rng() >> 11) * 0x1p-64L));
    if (bothSigns && (rng() & 1)) x = -x;
    out.push_back(x);
  }
  return out;
}

TEST(Accuracy, EachFunctionIsWithinAFewUnitsOfTheWorkingFormat) {
  std::mt19937_64 rng(42);
  std::vector<Working> nearRightAngles;
  for (int k = 1; k <= 200; ++k) {
    // The working values nearest k·pi/2, and the degree conversions of k·90.
    nearRightAngles.push_back(fromX87(static_cast<long double>(k * acosq(0))));
    nearRightAngles.push_back(divide(90.0 * k, kAngleFactor));
  }
  std::vector<Working> angles = logUniform(rng, 300, -30, 27, true);
  angles.insert(angles.end(), nearRightAngles.begin(), nearRightAngles.end());
  std::vector<Working> positives = logUniform(rng, 300, -16000, 16000, false);
  for (Working x : logUniform(rng, 100, -1074, 1024, false)) positives.push_back(x);
  for (int i = 1; i <= 50; ++i) positives.push_back(1 + i * fromX87(0x1p-40L));

  const Accuracy functions[] = {
      {"sin", sine, [](__float128 x) { return sinq(x); }, angles},
      {"cos", cosine, [](__float128 x) { return cosq(x); }, angles},
      {"tan", tangent, [](__float128 x) { return tanq(x); }, angles},
      {"atan", arcTangent, [](__float128 x) { return atanq(x); },
       logUniform(rng, 300, -60, 60, true)},
      {"ln", naturalLog, [](__float128 x) { return logq(x); }, positives},
      {"sqrt", squareRoot, [](__float128 x) { return sqrtq(x); }, positives},
  };
  for (const Accuracy& a : functions) {
    double worst = 0;
    Working worstAt = 0;
    for (Working x : a.arguments) {
      const double off = ulpsOff(a.f(x), a.reference(static_cast<__float128>(toX87(x))));
      if (off > worst) worst = off, worstAt = x;
    }
    SCOPED_TRACE(std::string(a.name) + " worst at " + hexOf(worstAt));
    EXPECT_LE(worst, kUlpBound);
  }
}

TEST(Accuracy, PowerIsWithinAFewUnitsUpToTheEndsOfTheWorkingRange) {
  // Large results are where 2^(e·log2 b) formed in the working format loses
  // thousands of units: the product's rounding is multiplied by the result.
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> logResult(-16000, 16000), logBase(-300, 300);
  struct Case { Working base, exponent; };
  std::vector<Case> cases;
  for (int i = 0; i < 300; ++i) {
    const double b = std::exp2(logBase(rng));
    if (b == 1) continue;
    // An exponent putting the result anywhere in the working range.
    cases.push_back({b, static_cast<Working>(logResult(rng) / std::log2(b))});
  }
  for (int i = 0; i < 100; ++i) {
    cases.push_back({kE, static_cast<Working>(logResult(rng) / 1.4426950408889634)});
    cases.push_back({10, std::floor(logResult(rng) / 3.3219280948873622)});
    cases.push_back({-3, std::floor(logResult(rng) / 1.584962500721156)});
  }
  double worst = 0;
  Case worstAt{};
  for (const Case& c : cases) {
    const double off = ulpsOff(power(c.base, c.exponent),
                               powq(static_cast<__float128>(toX87(c.base)), toX87(c.exponent)));
    if (off > worst) worst = off, worstAt = c;
  }
  SCOPED_TRACE("worst at " + hexOf(worstAt.base) + " ^ " + hexOf(worstAt.exponent));
  EXPECT_LE(worst, kUlpBound);
}

}  // namespace
}  // namespace morvante
