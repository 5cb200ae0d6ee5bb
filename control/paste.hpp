// A bracketed paste reaching the program: a pasted number is entered as a new
// number, anything else is typed key by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvante {

struct Calculator;

// A paste that is one number, in parts as number entry types them.
struct PastedNumber {
  std::string mantissa;  // digits with at most one "."
  bool negative = false;
  bool hasExponent = false;
  bool exponentNegative = false;
  std::string exponent;  // its digits
  bool lineEnd = false;  // one line end followed the number
};

// `text` as one number: blanks (space, tab) around it and one trailing line end
// (CR or LF) allowed; an optional "-", digits with at most one "." and at least one
// digit, then optionally E or e, an optional sign and at least one digit. The
// number itself is at most as long as X may grow by typing. None otherwise.
std::optional<PastedNumber> readPastedNumber(std::string_view text);

// Enters a paste: a number as a new number (a number being typed is first ended
// as Enter ends it), pushed as Enter pushes it when a line end followed it; any
// other text is typed key by key, except Escape, which a paste never presses.
void onPaste(Calculator& calc, std::string_view text);

}  // namespace morvante
