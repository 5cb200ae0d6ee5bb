// Stand-ins for the correctly rounded functions, from the C library, until they
// are computed exactly; they let the callers be written against the final names.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/x87_bridge.hpp"

namespace morvante {

namespace {
// Computes a logarithm, inverse functions and degree functions by converting to long double,
// calling the C library and converting back. kDegree is the radians in one degree: the forward
// degree functions multiply by it before the call, the inverse ones divide the radian result by
// it. The two exponentials go through power instead.
constexpr long double kDegree = 0.0174532925199432957692369076848861271L;
long double x87(Working w) { return toX87(w); }
Working w(long double x) { return fromX87(x); }
}  // namespace

void checkAngle(Working radians) {
  // The bound is inclusive: 2^31 itself passes, with either sign.
  if (!(absoluteValue(radians) <= 0x1p31)) throw Fault(FaultCode::IllegalFunctionCall);
}

Working commonLog(Working x) {
  // -0 compares equal to 0, so both zeros fault.
  if (x <= 0) throw Fault(FaultCode::IllegalFunctionCall);
  return w(log10l(x87(x)));
}
Working exponential(Working x) { return power(w(2.718281828459045235360287471352662497757L), x); }
Working tenToThe(Working x) { return power(10, x); }
Working arcSine(Working x) {
  if (!(absoluteValue(x) <= 1)) throw Fault(FaultCode::IllegalFunctionCall);
  return w(asinl(x87(x)));
}
Working arcCosine(Working x) {
  if (!(absoluteValue(x) <= 1)) throw Fault(FaultCode::IllegalFunctionCall);
  return w(acosl(x87(x)));
}
// Adding +0 turns an angle of -0 into +0 and leaves the others as they are.
Working arcTangent2(Working y, Working x) { return w(atan2l(x87(y), x87(x)) + 0.0L); }
Working sineDegrees(Working x) { return w(sinl(x87(x) * kDegree)); }
Working cosineDegrees(Working x) { return w(cosl(x87(x) * kDegree)); }
Working tangentDegrees(Working x) { return w(tanl(x87(x) * kDegree)); }
// An argument beyond 1 in magnitude already faults in arcSine, before the division.
Working arcSineDegrees(Working x) { return w(x87(arcSine(x)) / kDegree); }
Working arcCosineDegrees(Working x) { return w(x87(arcCosine(x)) / kDegree); }
Working arcTangentDegrees(Working x) { return w(atanl(x87(x)) / kDegree); }
Working arcTangent2Degrees(Working y, Working x) { return w(x87(arcTangent2(y, x)) / kDegree); }

}  // namespace morvante
