// The trigonometric functions of an angle in radians with their argument bound,
// and the inverse functions giving radians.
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {

void checkAngle(Working radians) {
  // |radians| <= 2^31: an exponent below 2^31's, or 2^31 itself. An infinity's
  // exponent is above it.
  constexpr int k2To31Exponent = 16383 + 31;
  constexpr std::uint64_t kPowerOfTwo = std::uint64_t{1} << 63;
  const WorkingFields f = fieldsOf(radians);
  if (f.biasedExponent > k2To31Exponent ||
      (f.biasedExponent == k2To31Exponent && f.significand != kPowerOfTwo)) {
    throw Fault(FaultCode::IllegalFunctionCall);
  }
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
  WorkingEvaluation ev(x);
  if (mpfr_cmpabs_ui(ev.first(), 1) > 0) throw Fault(FaultCode::IllegalFunctionCall);
  ev.roundToWorking(mpfr_asin(ev.result(), ev.first(), MPFR_RNDN));
  return ev.value();
}

Working arcCosine(Working x) {
  WorkingEvaluation ev(x);
  if (mpfr_cmpabs_ui(ev.first(), 1) > 0) throw Fault(FaultCode::IllegalFunctionCall);
  ev.roundToWorking(mpfr_acos(ev.result(), ev.first(), MPFR_RNDN));
  return ev.value();
}

Working arcTangent2(Working y, Working x) {
  WorkingEvaluation ev(y, x);
  // On the x axis the angle is 0 or pi, whatever the signs of the zeros.
  ev.unsignZeros();
  ev.roundToWorking(mpfr_atan2(ev.result(), ev.first(), ev.second(), MPFR_RNDN));
  return ev.value();
}

}  // namespace morvante
