// The working format: the one type every formula is evaluated in, and the single
// rounding to a stored double.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace morvante {

// x87 80-bit extended: 64-bit significand, 15-bit exponent. Kept behind this one
// alias so that a software implementation could stand in on other machines.
using Working = long double;
static_assert(LDBL_MANT_DIG == 64, "the working format must have a 64-bit significand");
static_assert(LDBL_MAX_EXP == 16384, "the working format must have a 15-bit exponent");

// Rounds a working result to the stored double (nearest, ties to even).
// Faults with Overflow when the result lies beyond the double range.
double store(Working w);

// The least working value that rounds to a double infinity: the largest double
// plus half a unit in its last place, 2^1024 - 2^970.
inline constexpr Working kDoubleOverflowThreshold = 0x1.fffffffffffff8p+1023L;

// The fields of a working value, for code that works on its bits: the
// significand with its explicit integer bit, and the exponent with bias 16383.
struct WorkingFields {
  std::uint64_t significand;
  int biasedExponent;
  bool negative;
};

inline WorkingFields fieldsOf(Working w) {
  // The 80 bits lie in the low ten bytes: significand, then sign and exponent.
  unsigned char bytes[sizeof(Working)];
  std::memcpy(bytes, &w, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return {significand, signAndExponent & 0x7fff, (signAndExponent & 0x8000) != 0};
}

// The inverse of fieldsOf: the working value with exactly these fields.
inline Working fromFields(WorkingFields f) {
  unsigned char bytes[sizeof(Working)] = {};
  const std::uint16_t signAndExponent =
      static_cast<std::uint16_t>((f.biasedExponent & 0x7fff) | (f.negative ? 0x8000 : 0));
  std::memcpy(bytes, &f.significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  Working w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

}  // namespace morvante
