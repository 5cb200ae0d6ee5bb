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

#include "arith/bit_copy.hpp"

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
    const std::uint64_t bits = bitCopy<std::uint64_t>(d);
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
  static constexpr Working infinity(bool negative) {
    return fromFields({kIntegerBit, kMaxBiasedExponent, negative});
  }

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
  friend inline Working operator*(Working a, Working b);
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
  static int compareWorking(Working a, Working b) {
    if (a.isZero() && b.isZero()) return 0;
    if (a.neg_ != b.neg_) return a.neg_ ? -1 : 1;
    // Exponent first, then significand: also right for subnormals and infinities.
    int magnitude = 0;
    if (a.exp_ != b.exp_) {
      magnitude = a.exp_ < b.exp_ ? -1 : 1;
    } else if (a.sig_ != b.sig_) {
      magnitude = a.sig_ < b.sig_ ? -1 : 1;
    }
    return a.neg_ ? -magnitude : magnitude;
  }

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

// The one rounding every operation ends in: (significand + extra / 2^64) ·
// 2^(e - 16383 - 63) to nearest, ties to even. The significand has its top bit
// set (or the value is zero); e may lie outside 1..32766, which gives a subnormal
// or zero below the range and an infinity above it. The common case is inline,
// since number text multiplies millions of times; the ends of the range are not.
namespace working_detail {

Working roundPackOutsideRange(bool negative, int e, std::uint64_t significand, std::uint64_t extra);

inline Working roundPack(bool negative, int e, std::uint64_t significand, std::uint64_t extra) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (e < 1 || e >= Working::kMaxBiasedExponent - 1) [[unlikely]] {
    return roundPackOutsideRange(negative, e, significand, extra);
  }
  if (extra > kHalf || (extra == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = Working::kIntegerBit;
      ++e;  // at most 32766: the largest exponent went the other way
    }
  }
  return fromFields({significand, e, negative});
}

// The significand with its top bit set and the exponent to go with it; a
// subnormal gets an exponent below 1. Not for zero.
struct Normalised {
  std::uint64_t significand;
  int e;
};

inline Normalised normalised(const WorkingFields& f) {
  if (f.biasedExponent != 0) [[likely]] return {f.significand, f.biasedExponent};
  const int lead = std::countl_zero(f.significand);
  return {f.significand << lead, 1 - lead};
}

}  // namespace working_detail

inline Working operator*(Working a, Working b) {
  using working_detail::normalised;
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isInfinite() || b.isInfinite()) return Working::infinity(negative);
  if (a.isZero() || b.isZero()) return fromFields({0, 0, negative});
  const auto x = normalised(fieldsOf(a)), y = normalised(fieldsOf(b));
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  unsigned __int128 p = static_cast<unsigned __int128>(x.significand) * y.significand;
  const int lead = (p >> 127) != 0 ? 0 : 1;
  p <<= lead;
  return working_detail::roundPack(negative, x.e + y.e - Working::kBias + 1 - lead,
                                   static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p));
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
