// Register text both ways: a double written with at most 16 significant digits,
// and any text read back to a double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arith/working.hpp"

namespace morvante {

// Never fails. " .5", " 100", "-1.5D-16", " 0".
std::string numberToText(double value);

// The blanks the reading skips wherever they stand, before the number and inside
// it: space, tab, line feed and carriage return.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads the number at the start of any text; zero when there is none.
// Faults with Overflow when the value is beyond the double range.
double textToNumber(std::string_view text);

// The same reading, but nullopt where textToNumber would fault.
std::optional<double> tryTextToNumber(std::string_view text);

}  // namespace morvante
