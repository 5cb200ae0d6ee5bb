// The message a window of the wrong size shows in place of the screen, the same
// on every console that can be too small (or too large) for it.
#pragma once

#include <string>
#include <vector>

namespace morvante {

struct SizeMessageWindow {
  int realCols = 0;  // the window's size as the message names it
  int realRows = 0;
  int width = 0;     // the cells the message may use
  int height = 0;
  bool tooLarge = false;  // past maxCols x maxRows rather than too small
  int maxCols = 0;
  int maxRows = 0;
};

// Word-wrapped to the width; where that takes more rows than there are, a
// shorter message that still names the size and the way out.
std::vector<std::string> sizeMessageLines(const SizeMessageWindow& window);

}  // namespace morvante
