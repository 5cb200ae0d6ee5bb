// numberToText: the edge-case table, and properties over random doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "numtext/number_text.hpp"

namespace morvante {
namespace {

std::string hexOf(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

struct TextRow {
  const char* name;
  double value;
  const char* text;
};

TEST(NumberToText, WritesTheEdgeCaseTable) {
  const TextRow rows[] = {
      {"1/3", 1.0 / 3, " .3333333333333333"},
      {"2/3", 2.0 / 3, " .6666666666666666"},
      {"1/7", 1.0 / 7, " .1428571428571428"},
      {"100", 100, " 100"},
      {"0.1", 0.1, " .1"},
      {"0.1 + 0.2", 0.1 + 0.2, " .3"},
      {"12.5", 12.5, " 12.5"},
      {"-0.5", -0.5, "-.5"},
      {"-123.456", -123.456, "-123.456"},
      {"0.001", 0.001, " .001"},
      {"1.5e-5", 1.5e-5, " .000015"},
      {"1e-16", 1e-16, " .0000000000000001"},
      {"1.5e-16", 1.5e-16, " 1.5D-16"},
      {"1e-17", 1e-17, " 1D-17"},
      {"1/30", 1.0 / 30, " 3.333333333333333D-02"},
      {"1/300", 1.0 / 300, " 3.333333333333334D-03"},
      {"1.234567890123456e-5", 1.234567890123456e-5, " 1.234567890123456D-05"},
      {"1e15", 1e15, " 1000000000000000"},
      {"2^53", 0x1p53, " 9007199254740992"},
      {"1e16", 1e16, " 1D+16"},
      {"1e17", 1e17, " 1D+17"},
      {"123456789012345678", 123456789012345678.0, " 1.234567890123457D+17"},
      {"-1e20", -1e20, "-1D+20"},
      {"1e300", 1e300, " 1D+300"},
      {"1e-300", 1e-300, " 1D-300"},
      {"pi", 3.141592653589793, " 3.141592653589793"},
      {"0", 0.0, " 0"},
      {"-0", -0.0, " 0"},
      // The two largest are cut toward zero: rounded, their text would lie beyond
      // the double range. The third largest rounds to the same text.
      {"largest double", 0x1.fffffffffffffp1023, " 1.797693134862315D+308"},
      {"second largest double", 0x1.ffffffffffffep1023, " 1.797693134862315D+308"},
      {"third largest double", 0x1.ffffffffffffdp1023, " 1.797693134862315D+308"},
      {"smallest subnormal", 0x1p-1074, " 4.940656458412465D-324"},
      {"subnormal nearest 1e-310", 1e-310, " 9.999999999999969D-311"},
      {"midpoint rounding down", 1234567890123456.5, " 1234567890123456"},
      {"midpoint rounding up", 831954574602247.75, " 831954574602247.8"},
      {"3e-4 units above a midpoint", 4222319190812633500300446057627648.0,
       " 4.222319190812633D+33"},
      // Values whose rounding carries into the next power of ten, so the
      // correction step or the layout sees the carried exponent.
      {"1e-299, below 10^-299", 1e-299, " 1D-299"},
      {"just below 1", 0x1.fffffffffffffp-1, " .9999999999999999"},
      {"just below 0.1", 0x1.9999999999999p-4, " 9.999999999999999D-02"},
      {"just below 1e15", 999999999999999.875, " 999999999999999.9"},
      {"0.07, its double's last digit shows", 0.07, " 7.000000000000001D-02"},
      {".56", 0.56, " .5600000000000001"},
      {".69", 0.69, " .6899999999999999"},
      {"-largest double", -0x1.fffffffffffffp1023, "-1.797693134862315D+308"},
      {"-second largest double", -0x1.ffffffffffffep1023, "-1.797693134862315D+308"},
      {"1e-5", 1e-5, " .00001"},
      {"1e100", 1e100, " 1D+100"},
      {"1.5e-10", 1.5e-10, " .00000000015"},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " = " + hexOf(row.value));
    EXPECT_EQ(numberToText(row.value), row.text);
  }
}

// Every finite double but the two largest, by uniform random bit pattern, so all
// binades, subnormals included, are covered alike.
double randomFiniteDouble(std::mt19937_64& rng) {
  for (;;) {
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v) && std::fabs(v) < 0x1.ffffffffffffep1023) return v;
  }
}

// How far v's exact decimal expansion lies from a midpoint of 16-digit decimals,
// in millionths of a unit of the 16th digit.
int distanceFromMidpoint(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.40e", std::fabs(v));
  const int beyond = std::atoi(std::string(b + 17, 6).c_str());  // digits 17 to 22
  return std::abs(beyond - 500000);
}

// Within this many millionths of a unit from a midpoint the rounded products
// decide the last digit, so a value read back a unit in the last place away
// may round the other way.
constexpr int kNearMidpoint = 5000;

TEST(NumberToText, TextReadBackGivesTheSameTextAgain) {
  std::mt19937_64 rng(20261222);
  for (int i = 0; i < 200000; ++i) {
    const double v = randomFiniteDouble(rng);
    const std::string text = numberToText(v);
    SCOPED_TRACE(hexOf(v) + " -> \"" + text + "\"");
    const std::optional<double> back = tryTextToNumber(text);
    ASSERT_TRUE(back.has_value());
    if (distanceFromMidpoint(v) >= kNearMidpoint) {
      ASSERT_EQ(numberToText(*back), text);
    } else {
      // Still within a unit of the 16th digit, which is at most 1e-15 of v.
      ASSERT_LE(std::fabs(*back - v), 1e-15 * std::fabs(v)) << hexOf(*back);
    }
  }
}

TEST(NumberToText, TheTextsOfTheLargestDoublesReadBackWithoutOverflow) {
  for (double v : {0x1.fffffffffffffp1023, 0x1.ffffffffffffep1023, 0x1.ffffffffffffdp1023}) {
    for (double x : {v, -v}) {
      SCOPED_TRACE(hexOf(x));
      const std::optional<double> back = tryTextToNumber(numberToText(x));
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(numberToText(*back), numberToText(x));
    }
  }
}

TEST(NumberToText, TextReadBackNearAMidpointMayLandOnTheOtherSide) {
  // 8.4883074615022634997D+161 lies 3e-4 units above the midpoint; its text reads
  // back to the double below, which lies 7e-4 units below the midpoint and whose
  // rounded products take it down.
  const double v = -0x1.e301c8a3b8a9bp+537;
  EXPECT_EQ(numberToText(v), "-8.488307461502263D+161");
  EXPECT_EQ(hexOf(textToNumber("-8.488307461502263D+161")), hexOf(-0x1.e301c8a3b8a9ap+537));
  EXPECT_EQ(numberToText(-0x1.e301c8a3b8a9ap+537), "-8.488307461502262D+161");
}

// An independent writer of the register-text layout, fed with the C library's
// correctly rounded 16-digit output.
std::string layoutOf(bool negative, std::string digits, int d) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string out(1, negative ? '-' : ' ');
  if (d <= 16 && d - n >= -16) {
    if (d <= 0) return out + "." + std::string(-d, '0') + digits;
    if (d < n) return out + digits.substr(0, d) + "." + digits.substr(d);
    return out + digits + std::string(d - n, '0');
  }
  out += digits.substr(0, 1);
  if (n > 1) out += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "D%+03d", d - 1);
  return out + exponent;
}

// The 16 correctly rounded digits and the point position of v.
std::string roundedText(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15e", std::fabs(v));  // d.ddddddddddddddde[+-]xx
  const std::string digits = std::string(1, b[0]) + std::string(b + 2, 15);
  const int d = std::atoi(b + 18) + 1;
  return layoutOf(std::signbit(v), digits, d);
}

TEST(NumberToText, AgreesWithCorrectRoundingAwayFromMidpoints) {
  std::mt19937_64 rng(7);
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const double v = randomFiniteDouble(rng);
    if (v == 0 || distanceFromMidpoint(v) < kNearMidpoint) continue;  // within 0.005 units
    SCOPED_TRACE(hexOf(v));
    ASSERT_EQ(numberToText(v), roundedText(v));
    ++compared;
  }
  EXPECT_GT(compared, 190000);
}

TEST(NumberToText, AgreesWithCorrectRoundingOnShortDecimals) {
  // Doubles near decimals of few digits: where plain and exponent forms meet,
  // and where the 16th digit shows the double's last bits.
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int> mantissa(1, 999999), exponent(-40, 40);
  for (int i = 0; i < 100000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (distanceFromMidpoint(v) < kNearMidpoint) continue;
    SCOPED_TRACE(hexOf(v));
    ASSERT_EQ(numberToText(v), roundedText(v));
  }
}

}  // namespace
}  // namespace morvante
