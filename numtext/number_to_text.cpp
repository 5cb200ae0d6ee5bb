// numberToText: a double as register text with at most 16 significant digits.
#include <cassert>
#include <cmath>
#include <cstdint>

#include "numtext/number_text.hpp"
#include "numtext/power_of_ten.hpp"

namespace morvante {

namespace {

// Just under half a unit of the 16th digit of a fraction in [0.1, 1):
// 0.5e-16 = 922.337...·2^-64, so 922·2^-64 rounds to nearest for every fraction
// not within a few thousandths of a unit of a midpoint.
constexpr int kDigitBiasUnits = 922;  // in units of 2^-64
// 1 - bias = (2^64 - 922) · 2^-64: a fraction at or above it rounds up to 1.
constexpr Working kOneLessDigitBias = scaledSignificand(0 - std::uint64_t{kDigitBiasUnits}, -64);

constexpr int kDigits = 16;
constexpr std::uint64_t kTenTo16 = 10000000000000000ULL;

// Fractions are held as integers in units of 2^-67: a scaled value s in
// [2^-4, 1) has at most 67 bits after the binary point.
constexpr int kFractionBits = 67;

// k = floor((19728·E + 77·floor(E/256) + 154·t - 323162868) / 65536), with E the
// biased exponent (15309 to 17406 for a double) and t the top eight significand
// bits (128 to 255). 19728/65536 is log10(2) to about 1e-5 and the other terms
// fold in log10 of the significand and the bias; the result is the decimal
// exponent of v or one less.
int estimateDecimalExponent(const WorkingFields& f) {
  const std::int64_t e = f.biasedExponent;
  const std::int64_t t = static_cast<std::int64_t>(f.significand >> 56);
  const std::int64_t numerator = 19728 * e + 77 * (e / 256) + 154 * t - 323162868;
  return static_cast<int>(numerator >> 16);  // arithmetic shift: floor towards -inf
}

// s·2^67 for a scaled value s in [2^-4, 1), exactly.
unsigned __int128 fractionUnits(Working s) {
  const WorkingFields f = fieldsOf(s);
  const int shift = f.biasedExponent - 16383 + (kFractionBits - 63);  // 0 to 3
  assert(shift >= 0 && shift <= 3);
  return static_cast<unsigned __int128>(f.significand) << shift;
}

// 2^1024 - 2^972, the second largest double. It and the largest round up to
// 1.797693134862316D+308, which lies beyond the double range and would read back
// as an overflow.
constexpr double kSecondLargestDouble = 0x1.ffffffffffffep+1023;

const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the eight decimal digits of n (below 10^8), leading zeros included.
void writeEightDigits(char* out, std::uint32_t n) {
  const std::uint32_t high = n / 10000, low = n % 10000;
  const std::uint32_t parts[4] = {high / 100, high % 100, low / 100, low % 100};
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = kDigitPairs[2 * parts[i]];
    out[2 * i + 1] = kDigitPairs[2 * parts[i] + 1];
  }
}

struct DecimalDigits {
  char digits[kDigits];
  int count;     // n: 1 to 16, the last one not zero
  int position;  // d: the value is 0.DIGITS × 10^d
};

DecimalDigits decimalDigits(double magnitude) {
  const Working v = magnitude;  // exact; a subnormal double becomes a normal value
  int k = estimateDecimalExponent(fieldsOf(v));
  Working s = scaleByPowerOfTen(v, -k);
  if (s >= kOneLessDigitBias) {
    ++k;
    s *= powerOfTen(0, 1, true);
  }
  // F = s + bias, exact in units of 2^-67 and below 1. Its first sixteen decimal
  // digits, taken without rounding, are floor(F·10^16): F·10^16 < 2^121.
  const unsigned __int128 f = fractionUnits(s) + (kDigitBiasUnits << (kFractionBits - 64));
  const std::uint64_t cut = static_cast<std::uint64_t>((f * kTenTo16) >> kFractionBits);
  assert(cut >= kTenTo16 / 10 && cut < kTenTo16);

  DecimalDigits out;
  writeEightDigits(out.digits, static_cast<std::uint32_t>(cut / 100000000));
  writeEightDigits(out.digits + 8, static_cast<std::uint32_t>(cut % 100000000));
  out.count = kDigits;
  while (out.digits[out.count - 1] == '0') --out.count;
  out.position = k;
  return out;
}

}  // namespace

std::string numberToText(double value) {
  // Longest text: sign, 16 digits, ".", "D", exponent sign, three digits.
  char text[24];
  char* p = text;
  *p++ = (std::signbit(value) && value != 0) ? '-' : ' ';
  if (value == 0) {
    *p++ = '0';
    return std::string(text, p);
  }
  DecimalDigits dd = decimalDigits(std::fabs(value));
  // Cut toward zero instead, to 1.797693134862315D+308, so every text written
  // here reads back.
  if (std::fabs(value) >= kSecondLargestDouble) --dd.digits[kDigits - 1];
  const char* digits = dd.digits;
  const int n = dd.count, d = dd.position;
  if (d <= 16 && d - n >= -16) {
    if (d <= 0) {
      *p++ = '.';
      for (int i = 0; i < -d; ++i) *p++ = '0';
      for (int i = 0; i < n; ++i) *p++ = digits[i];
    } else if (d < n) {
      for (int i = 0; i < d; ++i) *p++ = digits[i];
      *p++ = '.';
      for (int i = d; i < n; ++i) *p++ = digits[i];
    } else {
      for (int i = 0; i < n; ++i) *p++ = digits[i];
      for (int i = n; i < d; ++i) *p++ = '0';
    }
  } else {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      for (int i = 1; i < n; ++i) *p++ = digits[i];
    }
    *p++ = 'D';
    const int exponent = d - 1;
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p++ = static_cast<char>('0' + e % 10);
  }
  return std::string(text, p);
}

}  // namespace morvante
