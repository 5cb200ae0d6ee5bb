// From the working format to narrower things: the nearest double, the nearest
// int64, and the three roundings to an integral working value.
#include <bit>
#include <cstdint>

#include "arith/bit_copy.hpp"
#include "arith/working.hpp"

namespace morvante {

namespace {

enum class Direction { TowardZero, Down, NearestEven };

Working integral(Working w, Direction direction) {
  if (w.isZero() || w.isInfinite()) return w;
  const WorkingFields f = fieldsOf(w);
  const int exponent = f.biasedExponent - Working::kBias;  // of the integer bit
  if (exponent >= 63) return w;  // no fraction bits
  const Working zero = fromFields({0, 0, f.negative});
  const Working one = fromFields({Working::kIntegerBit, Working::kBias, f.negative});
  if (exponent < 0) {  // 0 < |w| < 1
    switch (direction) {
      case Direction::TowardZero: return zero;
      case Direction::Down: return f.negative ? one : zero;
      case Direction::NearestEven:
        // Above one half rounds away; exactly one half goes to the even 0.
        return exponent == -1 && f.significand != Working::kIntegerBit ? one : zero;
    }
  }
  const int fractionBits = 63 - exponent;  // 1 to 63
  const std::uint64_t unit = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = f.significand & (unit - 1);
  if (fraction == 0) return w;
  std::uint64_t whole = f.significand - fraction;
  bool awayFromZero = false;
  switch (direction) {
    case Direction::TowardZero: break;
    case Direction::Down: awayFromZero = f.negative; break;
    case Direction::NearestEven: {
      const std::uint64_t half = unit >> 1;
      awayFromZero = fraction > half || (fraction == half && (whole & unit) != 0);
      break;
    }
  }
  int biased = f.biasedExponent;
  if (awayFromZero) {
    whole += unit;
    if (whole == 0) {  // carried into the next power of two
      whole = Working::kIntegerBit;
      ++biased;
    }
  }
  return fromFields({whole, biased, f.negative});
}

}  // namespace

Working truncateWorking(Working w) { return integral(w, Direction::TowardZero); }
Working floorWorking(Working w) { return integral(w, Direction::Down); }
Working rintWorking(Working w) { return integral(w, Direction::NearestEven); }

double nearestDouble(Working w) {
  const WorkingFields f = fieldsOf(w);
  const std::uint64_t sign = f.negative ? std::uint64_t{1} << 63 : 0;
  if (w.isZero() || f.biasedExponent == 0) {
    // A working subnormal lies far below half the least double: it rounds to zero.
    return bitCopy<double>(sign);
  }
  if (w.isInfinite()) return bitCopy<double>(sign | 0x7ff0000000000000);
  const int exponent = f.biasedExponent - Working::kBias;  // of the integer bit
  if (exponent > 1023) return bitCopy<double>(sign | 0x7ff0000000000000);
  // Keep 53 bits, fewer below the least normal double (2^-1022). From 65 dropped
  // bits on the value is below a quarter of the least subnormal.
  int dropped = 11;
  if (exponent < -1022) dropped += -1022 - exponent;
  if (dropped > 64) return bitCopy<double>(sign);
  std::uint64_t kept, rest, half;
  if (dropped == 64) {
    kept = 0;
    rest = f.significand;
    half = std::uint64_t{1} << 63;
  } else {
    kept = f.significand >> dropped;
    rest = f.significand & ((std::uint64_t{1} << dropped) - 1);
    half = std::uint64_t{1} << (dropped - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  if (exponent < -1022) {
    // A subnormal double's bits are its units of 2^-1074; rounding up to 2^52
    // units gives the bits of the least normal double, as it should.
    return bitCopy<double>(sign | kept);
  }
  // kept is in [2^52, 2^53]; its integer bit adds one to the exponent field, and
  // a carry to 2^53 adds one more, up to the infinity's field 2047.
  const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + 1022) << 52) + kept;
  return bitCopy<double>(sign | bits);
}

std::int64_t nearestInt64(Working w) {
  constexpr std::int64_t kIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  const Working r = rintWorking(w);
  if (r.isZero()) return 0;
  const WorkingFields f = fieldsOf(r);
  const int exponent = f.biasedExponent - Working::kBias;
  // -2^63 itself is the one value at exponent 63 in range, and it is kIndefinite.
  if (exponent >= 63) return kIndefinite;
  const std::uint64_t magnitude = f.significand >> (63 - exponent);
  return f.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace morvante
