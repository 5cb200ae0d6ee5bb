// The operands of the golden vectors: working values and doubles drawn from the
// whole range, its ends, the subnormals, and pairs built so that the exact
// result lies on a tie or cancels most of its digits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "arith/bit_copy.hpp"
#include "arith/working.hpp"
#include "tests/cross/splitmix64.hpp"

namespace morvante::cross {

// Biased exponents of the working format: 0 holds zero and the subnormals,
// 1..32766 the normal values (32767, infinity and NaN, is never drawn).
inline constexpr int kBias = 16383;
inline constexpr int kLargestExponent = 32766;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

inline Working working(std::uint64_t significand, int biasedExponent, bool negative) {
  return fromFields({significand, biasedExponent, negative});
}

// A significand of the given biased exponent: the integer bit set exactly when
// the value is normal, so every draw is a valid encoding.
inline std::uint64_t significandFor(SplitMix64& rng, int biasedExponent) {
  const std::uint64_t bits = rng.next();
  return biasedExponent == 0 ? bits & ~kIntegerBit : bits | kIntegerBit;
}

// Significands at and next to the ends of their range, where carries and
// renormalisation happen.
inline std::uint64_t edgeSignificand(SplitMix64& rng) {
  constexpr std::array<std::uint64_t, 6> kEdges{
      kIntegerBit, kIntegerBit | 1, 0xffffffffffffffffu, 0xfffffffffffffffeu,
      0xc000000000000000u,  // 1.5: the tie in its binary digits
      0xfffffffffffff800u,  // the largest double significand
  };
  return kEdges[rng.below(kEdges.size())];
}

inline Working wholeRange(SplitMix64& rng) {
  const int e = rng.between(0, kLargestExponent);
  const std::uint64_t s = significandFor(rng, e);
  const bool negative = rng.chance(50);
  return working(s, e, negative);
}

// Zeros, subnormals, the least and largest normal values, and values next to 1.
// Every draw is a statement of its own: the order in which a call's arguments
// are evaluated differs between compilers.
inline Working rangeEnd(SplitMix64& rng) {
  const bool negative = rng.chance(50);
  const std::uint64_t kind = rng.below(6);
  if (kind == 0) return working(0, 0, negative);
  if (kind == 1) {  // a subnormal with one, few or many bits
    const int width = rng.between(1, 63);
    const std::uint64_t s = rng.next() >> (64 - width);
    return working(s | 1, 0, negative);
  }
  const std::uint64_t s = edgeSignificand(rng);
  int e = 0;
  if (kind == 2) {
    e = rng.between(1, 3);
  } else if (kind == 3) {
    e = rng.between(kLargestExponent - 2, kLargestExponent);
  } else if (kind == 4) {
    e = rng.between(kBias - 2, kBias + 1);
  } else {  // about the double range's ends, where storing rounds or faults
    constexpr std::array<int, 4> kDoubleEnds{kBias + 1023, kBias + 1024, kBias - 1022, kBias - 1074};
    const int end = kDoubleEnds[rng.below(kDoubleEnds.size())];
    e = end + rng.between(-2, 1);
  }
  return working(s, e, negative);
}

// Magnitudes from 2^-70 to 2^70: where the functions give neither 0 nor a fault.
inline Working moderate(SplitMix64& rng) {
  const int e = kBias + rng.between(-70, 70);
  const std::uint64_t s = significandFor(rng, e);
  const bool negative = rng.chance(50);
  return working(s, e, negative);
}

// Any finite double, by its bits: what a register read actually gives.
inline double anyDouble(SplitMix64& rng) {
  for (;;) {
    const double d = bitCopy<double>(rng.next());
    if (d - d == 0) return d;  // finite
  }
}

// Whole numbers and halves up to 720, and multiples of 15 degrees: where the
// degree functions must be exact and the whole-number cases of power begin.
inline double smallNumber(SplitMix64& rng) {
  const int k = rng.between(-1440, 1440);
  if (rng.chance(50)) return 15.0 * (k % 97);
  return k / 2.0;
}

// One operand of any of the kinds above.
inline Working operand(SplitMix64& rng) {
  switch (rng.below(6)) {
    case 0:
      return wholeRange(rng);
    case 1:
      return rangeEnd(rng);
    case 2:
    case 3:
      return moderate(rng);
    case 4:
      return Working(anyDouble(rng));
    default:
      return Working(smallNumber(rng));
  }
}

// Two operands, mostly independent, some built so the exact sum, difference or
// product needs rounding at a tie or loses most of its leading digits.
inline std::pair<Working, Working> operandPair(SplitMix64& rng) {
  switch (rng.below(8)) {
    case 0: {  // b is half a unit in the last place of a: a + b is a tie
      const int e = rng.between(65, kLargestExponent);
      const std::uint64_t s = significandFor(rng, e);
      const bool negative = rng.chance(50);
      const bool otherSign = rng.chance(50);
      return {working(s, e, negative), working(kIntegerBit, e - 64, otherSign)};
    }
    case 1: {  // nearly equal: a - b cancels
      const int e = rng.between(1, kLargestExponent);
      const std::uint64_t s = significandFor(rng, e);
      const int width = rng.between(1, 63);
      const std::uint64_t flip = rng.next() >> (64 - width);
      const bool negative = rng.chance(50);
      return {working(s, e, negative), working(s ^ flip, e, negative)};
    }
    case 2: {  // odd 33-bit by odd 32-bit significands: a 64- or 65-bit exact
               // product, halfway between two working values when it has 65
      const std::uint64_t p = ((rng.next() >> 31) | 0x100000000u | 1u) << 31;
      const std::uint64_t q = ((rng.next() >> 32) | 0x80000000u | 1u) << 32;
      const int ea = kBias + rng.between(-200, 200);
      const int eb = kBias + rng.between(-200, 200);
      const bool na = rng.chance(50);
      const bool nb = rng.chance(50);
      return {working(p, ea, na), working(q, eb, nb)};
    }
    default: {
      const Working a = operand(rng);
      const Working b = operand(rng);
      return {a, b};
    }
  }
}

}  // namespace morvante::cross
