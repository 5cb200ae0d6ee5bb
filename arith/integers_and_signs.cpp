// floor, truncate, sign, compare and the conversions to the program's integers.
#include <cstdint>
#include <limits>

#include "arith/fault.hpp"
#include "arith/functions.hpp"

namespace morvante {

Working floorW(Working x) { return floorWorking(x); }

Working truncateW(Working x) { return truncateWorking(x); }

Working signW(Working x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  // Returning x rather than 0 keeps the sign of -0.
  return x;
}

int compare(Working a, Working b) {
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

namespace {

template <typename Int>
Int toInteger(Working x) {
  const Working r = rintWorking(x);
  // Tested after rounding, so ties decide at the ends: for int16, 32767.5 rounds to 32768 and
  // faults, while -32768.5 rounds to -32768 and passes.
  if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max())) {
    throw Fault(FaultCode::Overflow);
  }
  // r is already whole and within Int's range, so neither step changes its value.
  return static_cast<Int>(nearestInt64(r));
}

}  // namespace

std::int16_t toInt16(Working x) { return toInteger<std::int16_t>(x); }

std::int32_t toInt32(Working x) { return toInteger<std::int32_t>(x); }

}  // namespace morvante
