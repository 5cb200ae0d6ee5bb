// The one rounding of a working result to the stored double.
#include "arith/fault.hpp"
#include "arith/working.hpp"

namespace morvante {

double store(Working w) {
  // Checked before the conversion, so no infinity is ever stored.
  if (!(w < kDoubleOverflowThreshold && w > -kDoubleOverflowThreshold)) {
    throw Fault(FaultCode::Overflow);
  }
  return nearestDouble(w);
}

}  // namespace morvante
