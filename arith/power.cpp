// power(base, exponent) with its cases in their fixed order, and e^x and 10^x,
// which share its range rule.
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {

namespace {

// Rounds the result once; Overflow beyond the working range, and a result below
// the least normal working value, 2^-16382, is +0.
Working inPowerRange(WorkingEvaluation& ev, int ternary) {
  ev.roundToWorking(ternary);
  const mpfr_ptr r = ev.result();
  if (mpfr_inf_p(r)) throw Fault(FaultCode::Overflow);
  if (!mpfr_zero_p(r) && mpfr_get_exp(r) < kWorkingNormalEmin) mpfr_set_zero(r, 1);
  return ev.value();
}

}  // namespace

Working power(Working base, Working exponent) {
  WorkingEvaluation ev(base, exponent);
  const mpfr_ptr b = ev.first();
  const mpfr_ptr e = ev.second();
  const mpfr_ptr r = ev.result();
  if (mpfr_zero_p(e)) {
    mpfr_set_ui(r, 1, MPFR_RNDN);
    return ev.value();
  }
  if (mpfr_zero_p(b)) {
    if (mpfr_sgn(e) < 0) throw Fault(FaultCode::IllegalFunctionCall);
    mpfr_set_zero(r, 1);
    return ev.value();
  }
  if (mpfr_sgn(b) > 0) return inPowerRange(ev, mpfr_pow(r, b, e, MPFR_RNDN));

  // A negative base needs a whole exponent of magnitude below 2^64, which is
  // below 2^64 exactly when MPFR's exponent (of m * 2^e, m in [1/2, 1)) is <= 64.
  if (!mpfr_integer_p(e) || mpfr_get_exp(e) > 64) throw Fault(FaultCode::IllegalFunctionCall);
  mpfr_div_2ui(r, e, 1, MPFR_RNDN);  // exact: e is a whole number, at least 1
  const bool odd = !mpfr_integer_p(r);
  mpfr_neg(b, b, MPFR_RNDN);
  inPowerRange(ev, mpfr_pow(r, b, e, MPFR_RNDN));
  // A magnitude below the range stays +0, whatever the exponent.
  if (odd && !mpfr_zero_p(r)) mpfr_neg(r, r, MPFR_RNDN);
  return ev.value();
}

Working exponential(Working x) {
  WorkingEvaluation ev(x);
  return inPowerRange(ev, mpfr_exp(ev.result(), ev.first(), MPFR_RNDN));
}

Working tenToThe(Working x) {
  WorkingEvaluation ev(x);
  return inPowerRange(ev, mpfr_exp10(ev.result(), ev.first(), MPFR_RNDN));
}

}  // namespace morvante
