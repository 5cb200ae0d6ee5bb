// Where the main screen's parts stand, for every file that draws, saves or reads
// one of them: the panel with its eight function rows and the bar, the stack box
// inside it, and the rows around it. Rows count 1..25 and columns 1..80 from the
// top left; function rows (the bar's rows) count 0..7 from the top of the panel.
//
//   row  1       the banner
//   row  7       the panel's top frame, columns 16..65
//   rows 8..15   function rows 0..7: labels from column 18, the stack box to
//                their right with X..T on rows 10..13, columns 39..62
//   row 16       the panel's bottom frame with the F-key names
//   row 17       the hint line
//   row 18       the shadow under the panel
//   row 25       the shortcuts line
#pragma once

namespace morvante {

// The function rows: their number, the screen row of the first and the last, and
// the column where their labels start.
inline constexpr int kFunctionRows = 8;
inline constexpr int kFirstFunctionRow = 8;
inline constexpr int kLastFunctionRow = kFirstFunctionRow + kFunctionRows - 1;
inline constexpr int kLabelColumn = 18;

// The function row the bar starts on, and goes back to after a fault: the bottom
// one, which also carries the arithmetic legend.
inline constexpr int kBarStartRow = kFunctionRows - 1;
// The function row whose label names the angle unit.
inline constexpr int kAngleRow = 5;

// The stack registers are drawn on rows kStackTopRow + i (i = 1..4, X to T),
// kRegisterWidth columns from kRegisterColumn, that is columns 39..62, inside the
// stack box whose right frame stands at column 63. Number entry and the stack
// display leave the cursor on X's first cell.
inline constexpr int kStackTopRow = 9;
inline constexpr int kRegisterColumn = 39;
inline constexpr int kRegisterWidth = 24;
inline constexpr int kXRow = kStackTopRow + 1;

// The panel's frame: its top row, its left column (the frame's left edge) and
// its bottom row.
inline constexpr int kPanelTopRow = kFirstFunctionRow - 1;
inline constexpr int kPanelLeftColumn = 16;
inline constexpr int kPanelBottomRow = kLastFunctionRow + 1;

// The line of shortcuts along the bottom of the screen, which the help page
// gives up in a window of 24 rows.
inline constexpr int kShortcutsRow = 25;

}  // namespace morvante
