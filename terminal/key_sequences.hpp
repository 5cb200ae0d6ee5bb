// The byte sequences terminals send for the keys the program knows, as data,
// grouped by the terminal family that sends them, and the keys they are.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/key.hpp"

namespace morvante {

struct KeySequence {
  std::string_view family;  // the terminals that send it
  std::string_view bytes;
  Key key;
};

// Every family's sequences. A sequence may appear under several families; it
// then means the same key in each.
std::span<const KeySequence> builtInKeySequences();

// Alt+letter arrives as Escape then the letter, the same key for either case.
// Alt+1 to Alt+8 arrive the same way and stand for F1 to F8, for terminals that
// keep the function keys to themselves. None for a character with no Alt key.
std::optional<Key> altKey(char c);

}  // namespace morvante
