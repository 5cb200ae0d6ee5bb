// The working format: the one type every formula is evaluated in, and the single
// rounding to a stored double.
#pragma once

#include <cfloat>

namespace morvante {

// x87 80-bit extended: 64-bit significand, 15-bit exponent. Kept behind this one
// alias so that a software implementation could stand in on other machines.
using Working = long double;
static_assert(LDBL_MANT_DIG == 64, "the working format must have a 64-bit significand");
static_assert(LDBL_MAX_EXP == 16384, "the working format must have a 15-bit exponent");

// Rounds a working result to the stored double (nearest, ties to even).
// Faults with Overflow when the result lies beyond the double range.
double store(Working w);

}  // namespace morvante
