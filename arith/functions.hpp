// The primitive functions of the working format and exactly which inputs fault.
#pragma once

#include <cstdint>

#include "arith/working.hpp"

namespace morvante {

// y / x: DivisionByZero for a zero x and non-zero y; Overflow for 0 / 0.
Working divide(Working y, Working x);
// IllegalFunctionCall for a negative argument.
Working squareRoot(Working x);
// IllegalFunctionCall for zero (either sign) and negative x.
Working naturalLog(Working x);
// IllegalFunctionCall when |x| > 2^31.
Working sine(Working x);
Working cosine(Working x);
Working tangent(Working x);
// Never faults; result in [-pi/2, pi/2].
Working arcTangent(Working x);
// base^exponent, with the case order: exponent zero, base zero, negative base,
// positive base. Overflow beyond the working range; 0 below it.
Working power(Working base, Working exponent);
// Neither faults.
Working floorW(Working x);
Working truncateW(Working x);
// 1, -1, or the zero itself.
Working signW(Working x);
// Exact comparison, -1, 0 or 1; negative zero equals zero.
int compare(Working a, Working b);
// To the program's integers by rounding to nearest, ties to even; Overflow
// outside the integer's range. From an integer a plain conversion is exact.
std::int16_t toInt16(Working x);
std::int32_t toInt32(Working x);

}  // namespace morvante
