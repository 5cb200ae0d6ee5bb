// Which rows of the 25-row screen a window shows: all of them, or, in a window
// one row short, all but the screen's spare row.
#pragma once

#include "console/screen_model.hpp"

namespace morvante {

// The fewest rows the screen can be shown in: a window of 80x24 is what most
// terminals open with, and what an 80x25 tmux window leaves under its status line.
inline constexpr int kMinRows = kRows - 1;

// The rows of the screen a window of `windowRows` rows shows.
int shownRows(int windowRows);
// The screen row drawn on row `row` (1-based) of such a window.
int screenRowAt(const ScreenModel& screen, int windowRows, int row);
// The window row that shows screen row `screenRow`; 0 when it is left out.
int windowRowOf(const ScreenModel& screen, int windowRows, int screenRow);

}  // namespace morvante
