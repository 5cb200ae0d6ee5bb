// The replay tool's report of a screen: its text as UTF-8, its colours as hex
// digits, and the closing status line, each as a window of `rows` rows shows it.
#pragma once

#include <string>

#include "console/screen_model.hpp"

namespace morvante {

// 25 lines of 80 glyphs (24 for a window one row short), each ending in "\n".
std::string screenText(const ScreenModel& screen, int rows = kRows);
// A line of 160 lowercase hex digits per row: per cell its foreground, then its
// background as shown (0..7).
std::string screenColours(const ScreenModel& screen, int rows = kRows);
// "cursor R,C beeps N ended yes|no\n", the cursor's row as the window has it
// (0 while it is on the row left out).
std::string statusLine(const ScreenModel& screen, int beeps, bool ended, int rows = kRows);

}  // namespace morvante
