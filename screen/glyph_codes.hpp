// The code-page-437 codes of the frame lines, arrows and symbols the screens draw,
// by name, and small helpers to build texts from them.
#pragma once

#include <cstddef>
#include <string>

namespace morvante::glyph {

// The arrow codes are below 128 and fit a char of either signedness. The codes from 179 up do not
// fit a signed char, so the cast states the conversion; where char is signed, 179 is held as -77.
// Compare these constants with other chars, not with the plain integer codes.
inline constexpr char kUpArrow = 24;
inline constexpr char kDownArrow = 25;
inline constexpr char kRightArrow = 26;
inline constexpr char kVertical = static_cast<char>(179);           // │
inline constexpr char kTeeLeft = static_cast<char>(180);            // ┤
inline constexpr char kDoubleVertical = static_cast<char>(186);     // ║
inline constexpr char kDoubleTopRight = static_cast<char>(187);     // ╗
inline constexpr char kDoubleBottomRight = static_cast<char>(188);  // ╝
inline constexpr char kCornerTopRight = static_cast<char>(191);     // ┐
inline constexpr char kCornerBottomLeft = static_cast<char>(192);   // └
inline constexpr char kTeeRight = static_cast<char>(195);           // ├
inline constexpr char kHorizontal = static_cast<char>(196);         // ─
inline constexpr char kDoubleBottomLeft = static_cast<char>(200);   // ╚
inline constexpr char kDoubleTopLeft = static_cast<char>(201);      // ╔
inline constexpr char kDoubleHorizontal = static_cast<char>(205);   // ═
inline constexpr char kCornerBottomRight = static_cast<char>(217);  // ┘
inline constexpr char kCornerTopLeft = static_cast<char>(218);      // ┌
inline constexpr char kPi = static_cast<char>(227);                 // π
inline constexpr char kSquareRoot = static_cast<char>(251);         // √

// A string, so that + joins text. Between two chars + would add integers, and between a literal
// and a char it would move a pointer.
inline std::string one(char c) { return std::string(1, c); }
// n must not be negative: the cast would turn -1 into an enormous length and the constructor would
// throw. Zero gives an empty string.
inline std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

}  // namespace morvante::glyph
