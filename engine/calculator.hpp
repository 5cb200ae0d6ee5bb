// The running calculator as the handlers see it: the state, the screen's label
// tables, the undo history and the console they draw on.
#pragma once

#include "console/console.hpp"
#include "engine/calc_state.hpp"
#include "engine/undo_history.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator {
  explicit Calculator(Console& c) : con(c) {}
  CalcState st;
  ScreenTables tables;
  UndoHistory history;
  Console& con;
};

}  // namespace morvante
