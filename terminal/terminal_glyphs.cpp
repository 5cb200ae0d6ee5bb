// Narrow glyphs. The alternate character set has single lines only, so the double
// lines of the frame are drawn single. ASCII stand-ins: arrows as ^ v >, pi as p,
// the root sign as V, lines as | - and corners and tees as +.
#include "terminal/terminal_glyphs.hpp"

#include <array>

namespace morvante {
namespace {

struct Row {
  std::uint8_t code;
  NarrowGlyph glyph;
};

constexpr std::array<Row, 19> kGlyphs{{
    {24, {0, '^'}},     // ↑
    {25, {0, 'v'}},     // ↓
    {26, {0, '>'}},     // →
    {179, {'x', '|'}},  // │
    {180, {'u', '+'}},  // ┤
    {186, {'x', '|'}},  // ║
    {187, {'k', '+'}},  // ╗
    {188, {'j', '+'}},  // ╝
    {191, {'k', '+'}},  // ┐
    {192, {'m', '+'}},  // └
    {195, {'t', '+'}},  // ├
    {196, {'q', '-'}},  // ─
    {200, {'m', '+'}},  // ╚
    {201, {'l', '+'}},  // ╔
    {205, {'q', '='}},  // ═
    {217, {'j', '+'}},  // ┘
    {218, {'l', '+'}},  // ┌
    {227, {0, 'p'}},    // π
    {251, {0, 'V'}},    // √
}};

}  // namespace

NarrowGlyph narrowGlyph(std::uint8_t code) {
  if (code >= 32 && code < 127) return {0, static_cast<char>(code)};
  for (const Row& row : kGlyphs)
    if (row.code == code) return row.glyph;
  return {0, '?'};
}

}  // namespace morvante
