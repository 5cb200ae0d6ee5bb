// The square root and its domain.
#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

Working squareRoot(Working x) {
  // -0 is not below 0: its root is -0.
  if (x < 0) throw Fault(FaultCode::IllegalFunctionCall);
  return squareRootOfMagnitude(x);
}

}  // namespace morvante
