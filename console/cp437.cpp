// Code page 437 to Unicode for the codes the program writes; printable ASCII maps
// to itself.
#include "console/cp437.hpp"

#include <array>
#include <utility>

namespace morvante {
namespace {

// The size must match the list: too small does not compile, and too large leaves zero pairs that
// would turn code 0 into U+0000 instead of '?'.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 19> kSpecialGlyphs{{
    {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},  {179, U'\u2502'}, {180, U'\u2524'},
    {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'}, {192, U'\u2514'},
    {195, U'\u251C'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'},
    {217, U'\u2518'}, {218, U'\u250C'}, {227, U'\u03C0'}, {251, U'\u221A'},
}};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
  // Code 127 is not printable, so it goes on to the table and, not being there, ends as '?'.
  if (code >= 32 && code < 127) return code;
  for (const auto& [cp, glyph] : kSpecialGlyphs)
    if (cp == code) return glyph;
  return U'?';
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // Of the table's glyphs only code 227 comes here: U+03C0 becomes CF 80.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // The box-drawing glyphs, arrows and root sign take three bytes: U+2500 gives E2 94 80.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace morvante
