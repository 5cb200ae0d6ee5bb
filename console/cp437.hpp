// The glyphs of the code-page-437 characters the program writes.
#pragma once

#include <cstdint>
#include <string>

namespace morvante {

// The Unicode character shown for a code-page-437 code.
char32_t cp437ToUnicode(std::uint8_t code);
// Appends the UTF-8 form of a Unicode character.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace morvante
