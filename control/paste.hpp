// A bracketed paste reaching the program: pasted numbers are entered as numbers;
// a paste that is anything else is refused whole. Pasted text is data, never keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvante {

struct Calculator;

// A paste that is numbers only.
struct PastedNumbers {
  // Each as number entry holds it once typed: "-1.5E-3", ".5", "1.234567890123457E24".
  std::vector<std::string> numbers;
  bool lineEnd = false;  // a line end followed the last number
};

// `text` as numbers separated by line ends (CR, LF) or tabs, with blanks at the
// ends and around each number. A number: an optional sign (+, -, U+2212 or an en
// dash), digits with at most one point and at least one digit, then optionally
// E, e, D or d, an optional sign of the same kinds, and at least one digit. Each
// number is the nearest register text of its value when written out it would be
// longer than X may grow by typing. None when anything else is in the text, a
// value is beyond the register range, or the text is longer than a paste may be.
std::optional<PastedNumbers> readPaste(std::string_view text);

// Enters a paste: each number as a new number (a number being typed is first
// ended as Enter ends it), pushed as Enter pushes it, except that the last stays
// in X as typed when no line end followed it. Any other paste rings the bell
// once and changes nothing.
void onPaste(Calculator& calc, std::string_view text);

}  // namespace morvante
