// The label tables drawn in the main screen's panel.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace morvante {

// Row 5's label in each angle mode; the capitals mark the active one.
inline constexpr std::string_view kDegreesLabel = "lstx DEG  rad  del ";
inline constexpr std::string_view kRadiansLabel = "lstx deg  RAD  del ";

struct ScreenTables {
  // 19 characters each; function row i is drawn on screen row 8 + i.
  std::array<std::string, 8> rowLabels;
  // Entries 0..6 (26 characters) form the stack box; entry 7 is the legend.
  std::array<std::string, 8> boxLines;
};

// The tables as they stand at start-up (row 5 in degrees mode).
ScreenTables buildScreenTables();

// The angle row's label for the angle mode: it names the active unit.
void matchAngleLabel(ScreenTables& tables, bool radians);

}  // namespace morvante
