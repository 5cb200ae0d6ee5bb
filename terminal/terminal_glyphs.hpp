// The stand-ins for the program's special characters where the terminal cannot
// show Unicode: line drawing through the terminal's alternate character set, and
// readable ASCII for the rest.
#pragma once

#include <cstdint>

namespace morvante {

struct NarrowGlyph {
  char acs;    // the alternate-character-set letter (terminfo acsc), or 0
  char ascii;  // what to show without it
};

// For any code-page-437 code; printable ASCII stands for itself.
NarrowGlyph narrowGlyph(std::uint8_t code);

}  // namespace morvante
