// The hardware's 80-bit long double on x86-64, exactly as wide as the working
// format: the test witness for our arithmetic, and the bridge through which the
// C-library stand-ins for the transcendental functions still run until they are
// computed exactly. Nothing else may include it.
#pragma once

#if !defined(__x86_64__)
#error "the x87 bridge exists only on x86-64"
#endif

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "arith/working.hpp"

namespace morvante {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double must be the x87 extended format");

// Both ways exact: the same fields in the x87's ten bytes.
inline long double toX87(Working w) {
  const WorkingFields f = fieldsOf(w);
  const std::uint16_t signAndExponent =
      static_cast<std::uint16_t>((f.biasedExponent & 0x7fff) | (f.negative ? 0x8000 : 0));
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &f.significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

inline Working fromX87(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return fromFields({significand, signAndExponent & 0x7fff, (signAndExponent & 0x8000) != 0});
}

}  // namespace morvante
