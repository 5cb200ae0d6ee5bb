// Stand-ins for the correctly rounded functions, from the C library, until they
// are computed exactly; they let the callers be written against the final names.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

namespace {
constexpr Working kDegree = 0.0174532925199432957692369076848861271L;
}  // namespace

void checkAngle(Working radians) {
  if (!(fabsl(radians) <= 0x1p31L)) throw Fault(FaultCode::IllegalFunctionCall);
}

Working commonLog(Working x) {
  if (x <= 0) throw Fault(FaultCode::IllegalFunctionCall);
  return log10l(x);
}
Working exponential(Working x) { return power(2.718281828459045235360287471352662497757L, x); }
Working tenToThe(Working x) { return power(10, x); }
Working arcSine(Working x) {
  if (!(fabsl(x) <= 1)) throw Fault(FaultCode::IllegalFunctionCall);
  return asinl(x);
}
Working arcCosine(Working x) {
  if (!(fabsl(x) <= 1)) throw Fault(FaultCode::IllegalFunctionCall);
  return acosl(x);
}
Working arcTangent2(Working y, Working x) { return atan2l(y, x) + 0.0L; }
Working sineDegrees(Working x) { return sinl(x * kDegree); }
Working cosineDegrees(Working x) { return cosl(x * kDegree); }
Working tangentDegrees(Working x) { return tanl(x * kDegree); }
Working arcSineDegrees(Working x) { return arcSine(x) / kDegree; }
Working arcCosineDegrees(Working x) { return arcCosine(x) / kDegree; }
Working arcTangentDegrees(Working x) { return atanl(x) / kDegree; }
Working arcTangent2Degrees(Working y, Working x) { return arcTangent2(y, x) / kDegree; }

}  // namespace morvante
