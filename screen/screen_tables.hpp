// The label tables drawn in the main screen's panel.
#pragma once

#include <array>
#include <string>

namespace morvante {

struct ScreenTables {
  // 19 characters each; function row i is drawn on screen row 8 + i.
  std::array<std::string, 8> rowLabels;
  // Entries 0..6 (26 characters) form the stack box; entry 7 is the legend.
  std::array<std::string, 8> boxLines;
};

// The tables as they stand at start-up (row 5 in degrees mode).
ScreenTables buildScreenTables();

}  // namespace morvante
