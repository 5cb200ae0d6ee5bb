// The fixed numbers the operations compute with, each with where it comes from.
#pragma once

#include <string_view>

namespace morvante {

// What pi puts into X: 17 significant digits of pi, which the refresh then
// rounds to the double nearest pi and rewrites as 3.141592653589793.
inline constexpr std::string_view kPiText = "3.1415926535897932";

// fixDigits ranges over 0..kMaxFixDigits; fix faults on an argument outside it.
inline constexpr int kMaxFixDigits = 16;

// The function rows 0..kFunctionRows-1, each with the operations of F1..F4;
// barRow names one of them.
inline constexpr int kFunctionRows = 8;

// The stack registers are drawn on rows kStackTopRow + i (i = 1..4, X to T),
// kRegisterWidth columns from kRegisterColumn, that is columns 39..62, inside the
// stack box whose right frame stands at column 63.
inline constexpr int kStackTopRow = 9;
inline constexpr int kRegisterColumn = 39;
inline constexpr int kRegisterWidth = 24;
inline constexpr int kXRow = kStackTopRow + 1;

}  // namespace morvante
