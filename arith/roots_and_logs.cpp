// Square root and natural logarithm, and their domains.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

Working squareRoot(Working x) {
  if (x < 0) throw Fault(FaultCode::IllegalFunctionCall);
  return sqrtl(x);
}

Working naturalLog(Working x) {
  // Zero of either sign compares equal to 0, so both fault. A subnormal double
  // is a normal working value and gets an ordinary logarithm.
  if (x <= 0) throw Fault(FaultCode::IllegalFunctionCall);
  return logl(x);
}

}  // namespace morvante
