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

// The shared argument bound of sine, cosine and tangent: IllegalFunctionCall when
// |radians| > 2^31. The degree functions leave it to their callers, which check
// x / angleFactor exactly as for the radian functions.
void checkAngle(Working radians);

// Every function below is correctly rounded in the working format (nearest, ties
// to even, with its exponent range and subnormals) and the same on every machine.
// IllegalFunctionCall for zero (either sign) and negative x.
Working commonLog(Working x);
// e^x and 10^x: Overflow beyond the working range; 0 far below it.
Working exponential(Working x);
Working tenToThe(Working x);
// IllegalFunctionCall when |x| > 1. Results in [-pi/2, pi/2] and [0, pi].
Working arcSine(Working x);
Working arcCosine(Working x);
// The angle of the point (x, y) in (-pi, pi]; (0, 0) gives 0. Never faults.
Working arcTangent2(Working y, Working x);

// The same with angles in degrees: exact wherever the exact result is a working
// value (sin 30 = .5, cos 90 = 0, tan 45 = 1). No range check (see checkAngle).
Working sineDegrees(Working x);
Working cosineDegrees(Working x);
// DivisionByZero at odd multiples of 90.
Working tangentDegrees(Working x);
// Results in [-90, 90], [0, 180], [-90, 90] and (-180, 180].
Working arcSineDegrees(Working x);
Working arcCosineDegrees(Working x);
Working arcTangentDegrees(Working x);
Working arcTangent2Degrees(Working y, Working x);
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
