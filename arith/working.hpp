// The working format: the one type every formula is evaluated in, and the single
// rounding to a stored double.
//
// A value of our own, the same on every machine: a sign, a 15-bit exponent with
// bias 16383 and a 64-bit significand with an explicit integer bit. Subnormals
// have biased exponent 0 and integer bit 0. Every operation rounds once, to
// nearest with ties to even. A result beyond the range becomes an infinity
// (biased exponent 32767, significand 2^63), which callers that can reach it
// test for; there is no NaN.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace morvante {

// The fields of a working value, for code that works on its bits: the
// significand with its explicit integer bit, and the exponent with bias 16383.
struct WorkingFields {
  std::uint64_t significand;
  int biasedExponent;
  bool negative;
};

class Working {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kMaxBiasedExponent = 32767;  // the infinities
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  // +0.
  constexpr Working() = default;

  // Every integer up to 64 bits is exact.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr Working(I v) {  // NOLINT: implicit like the built-in types
    neg_ = v < 0;
    std::uint64_t m = static_cast<std::uint64_t>(v);
    if (neg_) m = 0 - m;  // also right for the most negative value
    if (m == 0) return;
    const int lead = std::countl_zero(m);
    sig_ = m << lead;
    exp_ = kBias + 63 - lead;
  }

  // Exact: every double is a working value (a subnormal double a normal one).
  // Infinities stay infinities; a NaN, which no caller passes, becomes one too.
  constexpr Working(double d) {  // NOLINT: implicit like the built-in types
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    neg_ = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7ff) {
      exp_ = kMaxBiasedExponent;
      sig_ = kIntegerBit;
    } else if (e != 0) {
      exp_ = e - 1023 + kBias;
      sig_ = kIntegerBit | fraction << 11;
    } else if (fraction != 0) {
      // fraction · 2^-1074, its leading bit moved up to bit 63.
      const int lead = std::countl_zero(fraction);
      sig_ = fraction << lead;
      exp_ = kBias - 1074 + 63 - lead;
    }
  }

  // A long double is not a working value on every machine, and narrowing it to
  // double on the way in would lose bits silently.
  Working(long double) = delete;

  static constexpr Working fromFields(WorkingFields f) {
    Working w;
    w.sig_ = f.significand;
    w.exp_ = f.biasedExponent & kMaxBiasedExponent;
    w.neg_ = f.negative;
    return w;
  }
  constexpr WorkingFields fields() const { return {sig_, exp_, neg_}; }

  constexpr bool isZero() const { return sig_ == 0; }
  constexpr bool isInfinite() const { return exp_ == kMaxBiasedExponent; }
  constexpr bool isNegative() const { return neg_; }

  constexpr Working operator-() const {
    Working w = *this;
    w.neg_ = !neg_;
    return w;
  }

  friend Working operator+(Working a, Working b);
  friend Working operator-(Working a, Working b) { return a + -b; }
  friend Working operator*(Working a, Working b);
  friend Working operator/(Working a, Working b);
  Working& operator+=(Working b) { return *this = *this + b; }
  Working& operator-=(Working b) { return *this = *this - b; }
  Working& operator*=(Working b) { return *this = *this * b; }
  Working& operator/=(Working b) { return *this = *this / b; }

  // Exact; -0 equals +0 and each infinity equals itself.
  friend bool operator==(Working a, Working b) { return compareWorking(a, b) == 0; }
  friend std::weak_ordering operator<=>(Working a, Working b) {
    const int c = compareWorking(a, b);
    return c < 0 ? std::weak_ordering::less
                 : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
  }

 private:
  static int compareWorking(Working a, Working b);

  std::uint64_t sig_ = 0;
  int exp_ = 0;
  bool neg_ = false;
};

inline constexpr WorkingFields fieldsOf(Working w) { return w.fields(); }

// The inverse of fieldsOf: the working value with exactly these fields.
inline constexpr Working fromFields(WorkingFields f) { return Working::fromFields(f); }

// significand · 2^exponent for a significand with its top bit set: how exact
// constants are written, so that no decimal conversion by the compiler is involved.
inline constexpr Working scaledSignificand(std::uint64_t significand, int exponent) {
  return fromFields({significand, exponent + 63 + Working::kBias, false});
}

// The double nearest w, ties to even, with gradual underflow; beyond the double
// range an infinity. Never faults: for the value of a register use store.
double nearestDouble(Working w);

// Rounds to the nearest integer, ties to even. Outside the int64 range the
// result is the most negative int64, as the hardware's integer conversions give.
std::int64_t nearestInt64(Working w);

// The integral values: towards zero, towards minus infinity, and nearest with
// ties to even. Each keeps the sign of a zero result (trunc(-0.5) is -0).
Working truncateWorking(Working w);
Working floorWorking(Working w);
Working rintWorking(Working w);

// |w| and the rounded square root of |w|; squareRoot in arith/functions.hpp is
// the one with the domain check.
inline constexpr Working absoluteValue(Working w) { return w.isNegative() ? -w : w; }
Working squareRootOfMagnitude(Working w);

// Rounds a working result to the stored double (nearest, ties to even).
// Faults with Overflow when the result lies beyond the double range.
double store(Working w);

// The least working value that rounds to a double infinity: the largest double
// plus half a unit in its last place, 2^1024 - 2^970 = (2^54 - 1) · 2^970, whose
// significand is 54 ones.
inline constexpr Working kDoubleOverflowThreshold = scaledSignificand(0xfffffffffffffc00, 960);

}  // namespace morvante
