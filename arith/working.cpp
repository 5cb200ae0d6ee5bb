// The arithmetic of the working format: + - * / and the square root, each
// computed exactly in 128-bit integers and rounded once, in roundPack.
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "arith/working.hpp"

namespace morvante {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // half a unit, in units of 2^-64

constexpr Working packed(bool negative, int biasedExponent, std::uint64_t significand) {
  return fromFields({significand, biasedExponent, negative});
}

int leadingZeros(U128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace

namespace working_detail {

// Also the largest exponent, whose rounding may carry into the infinity.
Working roundPackOutsideRange(bool negative, int e, std::uint64_t significand, std::uint64_t extra) {
  if (e >= Working::kMaxBiasedExponent) return Working::infinity(negative);
  if (e < 1) {
    // Denormalise first, then round once: shift to the subnormal exponent and
    // keep every lost bit as a sticky bit at the bottom of extra.
    const int shift = 1 - e;
    if (shift < 64) {
      const bool sticky = (extra << (64 - shift)) != 0;
      extra = significand << (64 - shift) | extra >> shift | (sticky ? 1 : 0);
      significand >>= shift;
    } else if (shift < 128) {
      const int s = shift - 64;
      const bool sticky = extra != 0 || (s > 0 && (significand << (64 - s)) != 0);
      extra = (s > 0 ? significand >> s : significand) | (sticky ? 1 : 0);
      significand = 0;
    } else {
      extra = (significand | extra) != 0 ? 1 : 0;
      significand = 0;
    }
    e = 0;
  }
  if (extra > kHalf || (extra == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = Working::kIntegerBit;
      if (++e == Working::kMaxBiasedExponent) return Working::infinity(negative);
    }
  }
  // A subnormal that rounded up to 2^63 units is the least normal value.
  if (e == 0 && (significand & Working::kIntegerBit) != 0) e = 1;
  return packed(negative, e, significand);
}

}  // namespace working_detail

namespace {

using working_detail::normalised;
using working_detail::roundPack;
using working_detail::Normalised;

// floor(sqrt(x)) for x below 2^128: a double estimate, one Newton step, and a
// correction of the last unit in exact integers.
std::uint64_t integerSquareRoot(U128 x) {
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  const double estimate = std::sqrt(static_cast<double>(x));
  std::uint64_t r = estimate >= 0x1p64 ? kMax : static_cast<std::uint64_t>(estimate);
  if (r == 0) r = 1;
  const U128 newton = (static_cast<U128>(r) + x / r) >> 1;
  r = newton > kMax ? kMax : static_cast<std::uint64_t>(newton);
  while (static_cast<U128>(r) * r > x) --r;
  while (r != kMax && static_cast<U128>(r + 1) * (r + 1) <= x) ++r;
  return r;
}

}  // namespace

Working operator+(Working a, Working b) {
  if (a.isInfinite() || b.isInfinite()) return a.isInfinite() ? a : b;
  if (b.isZero()) {
    // x + 0 is x, except that +0 + -0 is +0.
    return a.isZero() && a.isNegative() != b.isNegative() ? Working() : a;
  }
  if (a.isZero()) return b;
  WorkingFields x = fieldsOf(a), y = fieldsOf(b);
  // A subnormal's exponent is that of the least normal value.
  int ex = x.biasedExponent == 0 ? 1 : x.biasedExponent;
  int ey = y.biasedExponent == 0 ? 1 : y.biasedExponent;
  if (ex < ey || (ex == ey && x.significand < y.significand)) {
    std::swap(x, y);
    std::swap(ex, ey);
  }
  // Significands at bits 62..125, two spare bits on top for the carry. A shifted
  // y keeps what falls off as a sticky bit: with 62 guard bits below the
  // rounding point that is enough even when the subtraction borrows.
  const U128 mx = static_cast<U128>(x.significand) << 62;
  U128 my = static_cast<U128>(y.significand) << 62;
  const int d = ex - ey;
  if (d >= 127) {
    my = 1;
  } else if (d > 0) {
    my = my >> d | ((my << (128 - d)) != 0 ? 1 : 0);
  }
  const U128 sum = x.negative == y.negative ? mx + my : mx - my;
  if (sum == 0) return Working();  // x - x is +0
  const int lead = leadingZeros(sum);
  const U128 n = sum << lead;
  return roundPack(x.negative, ex + 2 - lead, static_cast<std::uint64_t>(n >> 64),
                   static_cast<std::uint64_t>(n));
}

Working operator/(Working a, Working b) {
  const bool negative = a.isNegative() != b.isNegative();
  // divide() in arith/functions.hpp faults for a zero divisor before it gets here;
  // for the type itself x / 0 is an infinity, 0 / 0 included, so no NaN forms.
  if (a.isInfinite() || b.isZero()) return Working::infinity(negative);
  if (a.isZero() || b.isInfinite()) return packed(negative, 0, 0);
  const Normalised x = normalised(fieldsOf(a)), y = normalised(fieldsOf(b));
  // Two long-division steps give 128 bits of quotient, more than the 66 needed;
  // the last remainder is the sticky bit.
  const U128 q = (static_cast<U128>(x.significand) << 64) / y.significand;
  const auto r = static_cast<std::uint64_t>((static_cast<U128>(x.significand) << 64) % y.significand);
  const U128 next = static_cast<U128>(r) << 64;
  const auto q2 = static_cast<std::uint64_t>(next / y.significand);
  const bool sticky = next % y.significand != 0;
  const int e = x.e - y.e + Working::kBias;
  if ((q >> 64) != 0) {  // the quotient of the significands is in [1, 2)
    const auto low = static_cast<std::uint64_t>(q);
    return roundPack(negative, e, static_cast<std::uint64_t>(q >> 1),
                     low << 63 | q2 >> 1 | (((q2 & 1) != 0 || sticky) ? 1 : 0));
  }
  return roundPack(negative, e - 1, static_cast<std::uint64_t>(q), q2 | (sticky ? 1 : 0));
}

Working squareRootOfMagnitude(Working w) {
  if (w.isZero()) return w;  // the root of -0 is -0
  if (w.isInfinite()) return Working::infinity(false);
  const Normalised x = normalised(fieldsOf(w));
  // w = s · 2^E with E the exponent of the last significand bit. Shifting s up by
  // 64 or 63 bits, whichever leaves an even exponent, gives a radicand in
  // [2^126, 2^128) and a root with its top bit set.
  const int lastBit = x.e - Working::kBias - 63;
  const int shift = (lastBit & 1) == 0 ? 64 : 63;
  const U128 radicand = static_cast<U128>(x.significand) << shift;
  const std::uint64_t root = integerSquareRoot(radicand);
  const U128 remainder = radicand - static_cast<U128>(root) * root;
  // sqrt(radicand) > root + 1/2 exactly when remainder > root; it is never equal
  // to root + 1/2, so there is no tie, and the remainder tells inexact.
  const std::uint64_t extra = remainder > root ? kHalf | 1 : (remainder != 0 ? 1 : 0);
  return roundPack(false, (lastBit - shift) / 2 + Working::kBias + 63, root, extra);
}

}  // namespace morvante
