// A whole window painted in few bytes: the cells and the terminal's own strings
// in, the bytes that draw them out. It knows no curses; the backend gives it the
// terminal's capabilities already worked out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvante {

// A cell's appearance in the terminal's own terms: its colour numbers (-1 for
// a terminal without colours) and the attributes standing in for colours.
struct PaintLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const PaintLook&) const = default;
};

// Kept small: a row's worth of them is made for every row of a whole paint.
struct PaintCell {
  PaintCell() = default;
  PaintCell(std::string_view bytes, PaintLook l) : size(static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), 4))), look(l) {
    bytes.copy(glyph, size);
  }
  std::string_view text() const { return {glyph, size}; }
  bool blank() const { return size == 1 && glyph[0] == ' '; }

  char glyph[4] = {' '};  // the character's bytes as sent (UTF-8), one column wide
  std::uint8_t size = 1;
  PaintLook look;
};

// What the terminal can do, as the bytes of each capability. A function that
// returns an empty string means the terminal lacks that capability.
struct PaintTerminal {
  std::string clear;             // clears the screen and homes the cursor
  bool backColourErase = false;  // a clear or an erase fills with the current background
  bool colours = true;
  std::string reset;             // all attributes and colours back to the terminal's own
  std::string bold;
  std::string reverse;
  std::string eraseLine;         // from the cursor to the end of its line
  std::string carriageReturn;
  std::function<std::string(int)> foreground;
  std::function<std::string(int)> background;
  std::function<std::string(int row, int col)> moveTo;
  std::function<std::string(int count)> right;
  std::function<std::string(int row)> toRow;
  // The preceding character repeated `count` more times.
  std::function<std::string(int count)> repeat;
  // The repeat holds for a character of several UTF-8 bytes too. Terminals that
  // declare it do, but a multiplexer between (tmux repeats only ASCII) need not.
  bool repeatsAnyCharacter = false;
};

// Puts row `row` of the window into `cells`, as many as the window is wide. The
// painter asks for a row at a time, so that no window's worth of cells is held
// (a window may be 1000 columns by 1000 rows).
using PaintRows = std::function<void(int row, std::vector<PaintCell>& cells)>;

// The bytes that clear the screen and draw every cell of a window of `rows` by
// `cols`, leaving the terminal in `endLook` with the cursor at the top left.
std::string paintWindow(int rows, int cols, const PaintRows& rowAt, const PaintTerminal& terminal,
                        const PaintLook& endLook);

// The attribute bytes that take the terminal from `from` (unknown when null) to
// `to`, the SGR parameters of consecutive pieces joined into one sequence.
std::string lookChange(const PaintLook* from, const PaintLook& to, const PaintTerminal& terminal);

}  // namespace morvante
