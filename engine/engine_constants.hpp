// The fixed numbers the operations compute with, each with where it comes from.
#pragma once

#include <string_view>

namespace morvante {

// What pi puts into X: 17 significant digits of pi, which the refresh then
// rounds to the double nearest pi and rewrites as 3.141592653589793.
inline constexpr std::string_view kPiText = "3.1415926535897932";

// fixDigits ranges over 0..kMaxFixDigits; fix faults on an argument outside it.
inline constexpr int kMaxFixDigits = 16;

}  // namespace morvante
