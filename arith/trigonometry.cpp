// sin, cos, tan with their argument bound, and atan.
//
// The C library's long double functions reduce the argument against a long
// expansion of pi, so results stay accurate near multiples of pi/2 (tan of a
// right angle in degrees is the large finite value it should be). The raw x87
// instructions reduce with a 66-bit pi and would not.
#include <cmath>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/x87_bridge.hpp"

namespace morvante {

Working sine(Working x) {
  checkAngle(x);
  return fromX87(sinl(toX87(x)));
}

Working cosine(Working x) {
  checkAngle(x);
  return fromX87(cosl(toX87(x)));
}

Working tangent(Working x) {
  checkAngle(x);
  return fromX87(tanl(toX87(x)));
}

Working arcTangent(Working x) { return fromX87(atanl(toX87(x))); }

}  // namespace morvante
