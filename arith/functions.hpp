// The primitive functions of the working format and exactly which inputs fault.
#pragma once

#include <cstdint>

#include "arith/working.hpp"

namespace morvante {

// y / x: DivisionByZero for a zero x and non-zero y; Overflow for 0 / 0.
Working divide(Working y, Working x);
// IllegalFunctionCall for a negative argument.
Working squareRoot(Working x);
// Every computed function below is correctly rounded in the working format:
// the working value nearest the exact result (ties to even, with the format's
// exponent range and subnormals), so the same on every machine.

// ln x and log10 x: IllegalFunctionCall for zero (either sign) and negative x.
Working naturalLog(Working x);
Working commonLog(Working x);
// base^exponent, with the case order: exponent zero, base zero, negative base,
// positive base. Overflow beyond the working range; 0 below its normal range.
Working power(Working base, Working exponent);
// e^x and 10^x, with power's range rule.
Working exponential(Working x);
Working tenToThe(Working x);

// IllegalFunctionCall when |x| > 2^31.
Working sine(Working x);
Working cosine(Working x);
Working tangent(Working x);
// The shared argument bound of sine, cosine and tangent: IllegalFunctionCall when
// |radians| > 2^31. The degree functions leave it to their callers, which check
// x / angleFactor exactly as for the radian functions.
void checkAngle(Working radians);
// The shared domain of asin and acos in both units: IllegalFunctionCall when |x| > 1.
void checkUnitInterval(Working x);
// Never faults; result in [-pi/2, pi/2].
Working arcTangent(Working x);
// IllegalFunctionCall when |x| > 1. Results in [-pi/2, pi/2] and [0, pi].
Working arcSine(Working x);
Working arcCosine(Working x);
// The angle of the point (x, y), exactly in (-pi, pi]; on the x axis 0 or pi
// whatever the signs of the zeros, so (0, 0) gives +0. Never faults. Rounding
// can make a point just below the negative x axis give the working value
// nearest -pi (in degrees -180).
Working arcTangent2(Working y, Working x);

// The same with angles in degrees: exact wherever the exact result is a working
// value (sin 30 = .5, cos 90 = 0, tan 45 = 1). No range check (see checkAngle).
Working sineDegrees(Working x);
Working cosineDegrees(Working x);
// DivisionByZero at odd multiples of 90.
Working tangentDegrees(Working x);
// Results in [-90, 90], [0, 180], [-90, 90] and (-180, 180] (see arcTangent2).
Working arcSineDegrees(Working x);
Working arcCosineDegrees(Working x);
Working arcTangentDegrees(Working x);
Working arcTangent2Degrees(Working y, Working x);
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
