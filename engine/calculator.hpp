// The running calculator as the handlers see it: the state, the screen's label
// tables and the console they draw on.
#pragma once

#include "console/console.hpp"
#include "engine/calc_state.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator {
  explicit Calculator(Console& c) : con(c) {}
  CalcState st;
  ScreenTables tables;
  Console& con;
};

}  // namespace morvante
