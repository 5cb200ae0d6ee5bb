// STUB
#include "arith/functions.hpp"
#include <cmath>
#include "arith/fault.hpp"
namespace morvante {
// Forwards the elementary functions to their counterparts in the C++ math library, while division,
// sign and comparison use the operators of Working directly.
double store(Working w) { return static_cast<double>(w); }
Working divide(Working y, Working x) { return y / x; }
Working squareRoot(Working x) { return std::sqrt(x); }
Working naturalLog(Working x) { return std::log(x); }
Working sine(Working x) { return std::sin(x); }
Working cosine(Working x) { return std::cos(x); }
Working tangent(Working x) { return std::tan(x); }
Working arcTangent(Working x) { return std::atan(x); }
Working power(Working b, Working e) { return std::pow(b, e); }
Working floorW(Working x) { return std::floor(x); }
Working truncateW(Working x) { return std::trunc(x); }
// Neither test holds for a zero, so x itself comes back and -0 keeps its sign.
Working signW(Working x) { return x > 0 ? 1 : x < 0 ? -1 : x; }
int compare(Working a, Working b) { return a < b ? -1 : a > b ? 1 : 0; }
}  // namespace morvante
