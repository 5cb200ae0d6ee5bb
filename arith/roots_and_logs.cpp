// The natural logarithm and its domain.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/x87_bridge.hpp"

namespace morvante {

Working naturalLog(Working x) {
  // Zero of either sign compares equal to 0, so both fault. A subnormal double
  // is a normal working value and gets an ordinary logarithm.
  if (x <= 0) throw Fault(FaultCode::IllegalFunctionCall);
  return fromX87(logl(toX87(x)));
}

}  // namespace morvante
