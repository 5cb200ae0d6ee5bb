// The trigonometric functions of an angle in degrees and the inverse functions
// giving degrees, exact wherever the exact result is a working value.
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {

namespace {
// MPFR's functions of an angle in units of a full turn divided by this.
constexpr unsigned long kDegreesPerTurn = 360;
}  // namespace

Working sineDegrees(Working x) { return rounded(mpfr_sinu, x, kDegreesPerTurn); }

Working cosineDegrees(Working x) { return rounded(mpfr_cosu, x, kDegreesPerTurn); }

Working tangentDegrees(Working x) {
  WorkingEvaluation ev(x);
  const int ternary = mpfr_tanu(ev.result(), ev.first(), kDegreesPerTurn, MPFR_RNDN);
  // The only infinity: an odd multiple of 90, where the cosine is exactly 0.
  if (mpfr_inf_p(ev.result())) throw Fault(FaultCode::DivisionByZero);
  ev.roundToWorking(ternary);
  return ev.value();
}

Working arcSineDegrees(Working x) {
  checkUnitInterval(x);
  return rounded(mpfr_asinu, x, kDegreesPerTurn);
}

Working arcCosineDegrees(Working x) {
  checkUnitInterval(x);
  return rounded(mpfr_acosu, x, kDegreesPerTurn);
}

Working arcTangentDegrees(Working x) { return rounded(mpfr_atanu, x, kDegreesPerTurn); }

Working arcTangent2Degrees(Working y, Working x) {
  WorkingEvaluation ev(y, x);
  // On the x axis the angle is 0 or 180, whatever the signs of the zeros.
  ev.unsignZeros();
  ev.roundToWorking(
      mpfr_atan2u(ev.result(), ev.first(), ev.second(), kDegreesPerTurn, MPFR_RNDN));
  return ev.value();
}

}  // namespace morvante
