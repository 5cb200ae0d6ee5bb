// The trigonometric functions of an angle in radians with their argument bound,
// and the inverse functions giving radians.
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {

void checkAngle(Working radians) {
  // 2^31 radians: the largest argument the trigonometric functions accept.
  constexpr Working kLargestAngle = scaledSignificand(Working::kIntegerBit, 31 - 63);
  if (absoluteValue(radians) > kLargestAngle) throw Fault(FaultCode::IllegalFunctionCall);
}

void checkUnitInterval(Working x) {
  if (absoluteValue(x) > 1) throw Fault(FaultCode::IllegalFunctionCall);
}

// MPFR reduces the argument against as many bits of pi as it needs, so results
// stay correctly rounded near multiples of pi/2 and up to the bound.
Working sine(Working x) {
  checkAngle(x);
  return rounded(mpfr_sin, x);
}

Working cosine(Working x) {
  checkAngle(x);
  return rounded(mpfr_cos, x);
}

// No working value is an odd multiple of pi/2, so tan is always finite.
Working tangent(Working x) {
  checkAngle(x);
  return rounded(mpfr_tan, x);
}

Working arcTangent(Working x) { return rounded(mpfr_atan, x); }

Working arcSine(Working x) {
  checkUnitInterval(x);
  return rounded(mpfr_asin, x);
}

Working arcCosine(Working x) {
  checkUnitInterval(x);
  return rounded(mpfr_acos, x);
}

Working arcTangent2(Working y, Working x) {
  WorkingEvaluation ev(y, x);
  // On the x axis the angle is 0 or pi, whatever the signs of the zeros.
  ev.unsignZeros();
  ev.roundToWorking(mpfr_atan2(ev.result(), ev.first(), ev.second(), MPFR_RNDN));
  return ev.value();
}

}  // namespace morvante
