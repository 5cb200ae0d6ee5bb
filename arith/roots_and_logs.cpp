// The logarithms and their domain.
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/mpfr_bridge.hpp"

namespace morvante {

namespace {

// Zero of either sign has sign 0, so both fault. A subnormal double is a normal
// working value and gets an ordinary logarithm.
Working logarithm(MpfrFunction log, Working x) {
  WorkingEvaluation ev(x);
  if (mpfr_sgn(ev.first()) <= 0) throw Fault(FaultCode::IllegalFunctionCall);
  ev.roundToWorking(log(ev.result(), ev.first(), MPFR_RNDN));
  return ev.value();
}

}  // namespace

Working naturalLog(Working x) { return logarithm(mpfr_log, x); }

// Exact at powers of ten: log 1000 is 3.
Working commonLog(Working x) { return logarithm(mpfr_log10, x); }

}  // namespace morvante
