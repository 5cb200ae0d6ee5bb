// A working value's fields as text, for test failures that must show the exact
// bits: sign, the 64-bit significand in hex, the biased exponent.
#pragma once

#include <cstdio>
#include <string>

#include "arith/working.hpp"

namespace morvante {

inline std::string fieldsHex(Working w) {
  const WorkingFields f = fieldsOf(w);
  char b[48];
  std::snprintf(b, sizeof b, "%c0x%016llx e%d", f.negative ? '-' : '+',
                static_cast<unsigned long long>(f.significand), f.biasedExponent);
  return b;
}

}  // namespace morvante
