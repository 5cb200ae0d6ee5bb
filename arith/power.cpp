// power(base, exponent): the cases in their fixed order and the range of the result.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

namespace {

// A negative base needs a whole exponent below this magnitude.
constexpr Working kLargestWholeExponent = 0x1p64L;

// 2^(exponent * log2 base) for a positive base. powl forms the product with
// the logarithm in more than working precision; the literal exp2l(e * log2l(b))
// would lose up to thousands of units in the last place for large results.
Working positivePower(Working base, Working exponent) {
  const Working r = powl(base, exponent);
  if (std::isinf(r)) throw Fault(FaultCode::Overflow);
  // Below the working format's normal range the result is 0, not a fault.
  if (r < LDBL_MIN) return 0;
  return r;
}

}  // namespace

Working power(Working base, Working exponent) {
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent > 0) return 0;
    throw Fault(FaultCode::IllegalFunctionCall);
  }
  if (base < 0) {
    if (truncl(exponent) != exponent || !(fabsl(exponent) < kLargestWholeExponent)) {
      throw Fault(FaultCode::IllegalFunctionCall);
    }
    const Working magnitude = positivePower(-base, exponent);
    // fmodl is exact, and every whole number below 2^64 is a working value.
    const bool odd = fmodl(exponent, 2) != 0;
    return odd && magnitude != 0 ? -magnitude : magnitude;
  }
  return positivePower(base, exponent);
}

}  // namespace morvante
