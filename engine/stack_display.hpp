// The stack display refresh: each register rounded to FIX decimals, rewritten as
// text and drawn in the stack box.
#pragma once

namespace morvante {

struct CalcContext;

// Leaves the cursor at row 10, column 39. Faults where a register's text is
// beyond the double range.
void showStack(CalcContext& calc);

}  // namespace morvante
