// The two crossings between register text and number that every operation makes:
// reading a register's value, and writing a working result back as text.
#pragma once

#include <string>

#include "arith/working.hpp"
#include "numtext/number_text.hpp"

namespace morvante {

// The value of a register, widened to the working format. Faults with Overflow on
// a text beyond the double range.
inline Working valueOf(const std::string& text) { return Working(textToNumber(text)); }

// The text of a result: rounded to a double once, here, where it is stored.
// Faults with Overflow beyond the double range.
inline std::string textOf(Working w) { return numberToText(store(w)); }

}  // namespace morvante
