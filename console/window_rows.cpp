// The mapping between the screen's rows and a window's.
#include "console/window_rows.hpp"

namespace morvante {

// Both mappings return the row unchanged at full height and otherwise close the gap at the spare
// row. With spare row 20, screen row 21 appears on window row 20.
int shownRows(int windowRows) { return windowRows < kRows ? kMinRows : kRows; }

int screenRowAt(const ScreenModel& screen, int windowRows, int row) {
  if (shownRows(windowRows) == kRows) return row;
  return row < screen.spareRow() ? row : row + 1;
}

int windowRowOf(const ScreenModel& screen, int windowRows, int screenRow) {
  if (shownRows(windowRows) == kRows) return screenRow;
  if (screenRow == screen.spareRow()) return 0;
  return screenRow < screen.spareRow() ? screenRow : screenRow - 1;
}

}  // namespace morvante
