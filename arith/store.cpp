// The one rounding of a working result to the stored double.
#include "arith/fault.hpp"
#include "arith/working.hpp"

namespace morvante {

double store(Working w) {
  // Checked before the conversion, so no infinity is ever formed; NaN fails
  // both comparisons and faults too (it cannot arise, but must not be stored).
  if (!(w < kDoubleOverflowThreshold && w > -kDoubleOverflowThreshold)) {
    throw Fault(FaultCode::Overflow);
  }
  return static_cast<double>(w);
}

}  // namespace morvante
