// The fixed numbers the operations compute with, each with where it comes from.
#pragma once

#include <string_view>

namespace morvante {

// log10(e) = 1/ln(10) = 0.43429448190325182... rounded to single precision and
// widened back to double. The single rounding is deliberate: it is what makes
// log 100 come out as 2.000000046526265, the calculator's known answer.
inline constexpr double kCommonLogFactor = 0.4342944920063019;

// The double nearest e. e^x is power(kE, x), not the exponential function, so
// e^10 is 22026.465794806703 rather than ...718.
inline constexpr double kE = 2.718281828459045;

// The double nearest pi/2; acos is angleFactor * kHalfPi - asin.
inline constexpr double kHalfPi = 1.5707963267948966;

// What pi puts into X: 17 significant digits of pi, which the refresh then
// rounds to the double nearest pi and rewrites as 3.141592653589793.
inline constexpr std::string_view kPiText = "3.1415926535897932";

// fixDigits ranges over 0..kMaxFixDigits; an argument outside it sets
// kFixFallback instead.
inline constexpr int kMaxFixDigits = 16;
inline constexpr int kFixFallback = 5;

// The stack registers are drawn on rows kStackTopRow + i (i = 1..4, X to T),
// kRegisterWidth columns from kRegisterColumn, that is columns 39..62, inside the
// stack box whose right frame stands at column 63.
inline constexpr int kStackTopRow = 9;
inline constexpr int kRegisterColumn = 39;
inline constexpr int kRegisterWidth = 24;
inline constexpr int kXRow = kStackTopRow + 1;

}  // namespace morvante
