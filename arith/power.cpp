// power(base, exponent): the cases in their fixed order and the range of the result.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/x87_bridge.hpp"

namespace morvante {

namespace {

// A negative base needs a whole exponent below this magnitude.
constexpr Working kLargestWholeExponent = 0x1p64;

// 2^(exponent * log2 base) for a positive base. powl forms the product with
// the logarithm in more than working precision; the literal exp2l(e * log2l(b))
// would lose up to thousands of units in the last place for large results.
Working positivePower(Working base, Working exponent) {
  const Working r = fromX87(powl(toX87(base), toX87(exponent)));
  if (r.isInfinite()) throw Fault(FaultCode::Overflow);
  // Below the working format's normal range (2^-16382) the result is 0, not a fault.
  if (fieldsOf(r).biasedExponent == 0) return 0;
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
    if (truncateW(exponent) != exponent || !(absoluteValue(exponent) < kLargestWholeExponent)) {
      throw Fault(FaultCode::IllegalFunctionCall);
    }
    const Working magnitude = positivePower(-base, exponent);
    // Every whole number below 2^64 is a working value; its last bit is odd.
    const bool odd = truncateW(exponent / 2) * 2 != exponent;
    return odd && magnitude != 0 ? -magnitude : magnitude;
  }
  return positivePower(base, exponent);
}

}  // namespace morvante
