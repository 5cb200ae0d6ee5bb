// The window the program runs in: its size from the kernel, the environment or
// terminfo, and the bounds within which the screen is kept for it.
#pragma once

#include <optional>

namespace morvante {

// The largest window the screen is kept for. ncurses keeps three copies of the
// window, a cchar_t (28 bytes) per cell, and counts positions in a short, so a
// 1000x1000 window costs it some 84 MB and 32768 columns break it. A larger
// window gets the size message, and ncurses is told no more than 80x25.
inline constexpr int kMaxRows = 1000;
inline constexpr int kMaxCols = 1000;

struct WindowSize {
  int rows = 0;
  int cols = 0;
};

// The window's real size from the kernel, which beats LINES and COLUMNS left
// over from another window; none when neither descriptor is a terminal with a size.
std::optional<WindowSize> kernelWindowSize();

// The size from every source in turn: the kernel, then LINES and COLUMNS, then
// terminfo, each dimension on its own. Whatever it is, the same bounds apply.
// Call it before ncurses starts.
WindowSize windowSize();

bool tooLarge(WindowSize size);
bool tooSmall(WindowSize size);

// The size ncurses is given for a window: the real one, or at most 80x25 for one
// too large for it, and at least a cell.
WindowSize cursesSize(WindowSize real);

}  // namespace morvante
