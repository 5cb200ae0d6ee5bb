// The replay tool's report of a screen: its text as UTF-8, its colours as hex
// digits, and the closing status line.
#pragma once

#include <string>

#include "console/screen_model.hpp"

namespace morvante {

// 25 lines of 80 glyphs, each line ending in "\n".
std::string screenText(const ScreenModel& screen);
// 25 lines of 160 lowercase hex digits: per cell its foreground, then its
// background as shown (0..7).
std::string screenColours(const ScreenModel& screen);
// "cursor R,C beeps N ended yes|no\n".
std::string statusLine(const ScreenModel& screen, int beeps, bool ended);

}  // namespace morvante
