// The byte sequences terminals send for the keys the program knows, as data,
// grouped by the terminal family that sends them, and the PC scan codes they map
// to (console/key_codes.hpp).
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"
#include "console/key_codes.hpp"

namespace morvante {

struct KeySequence {
  std::string_view family;  // the terminals that send it
  std::string_view bytes;
  int scanCode;             // the extended key, or 0 for a character key
  char character = 0;       // the character key when scanCode is 0
  KeyText keyText() const { return scanCode != 0 ? extendedKey(scanCode) : KeyText(1, character); }
};

// Every family's sequences. A sequence may appear under several families; it
// then means the same key in each.
std::span<const KeySequence> builtInKeySequences();

}  // namespace morvante
