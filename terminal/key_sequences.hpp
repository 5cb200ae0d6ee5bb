// The byte sequences terminals send for the keys the program knows, as data,
// grouped by the terminal family that sends them, and the keys they are.
#pragma once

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

}  // namespace morvante
