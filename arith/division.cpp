// Division, the one arithmetic operation with an input that faults.
#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

Working divide(Working y, Working x) {
  if (x == 0) {
    throw Fault(y == 0 ? FaultCode::Overflow : FaultCode::DivisionByZero);
  }
  const Working q = y / x;
  // Only a quotient of two working values already near the ends of the range
  // can leave it; doubles never get there.
  if (q.isInfinite()) throw Fault(FaultCode::Overflow);
  return q;
}

}  // namespace morvante
