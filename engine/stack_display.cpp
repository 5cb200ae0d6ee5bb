// STUB
#include "engine/stack_display.hpp"
#include "engine/calculator.hpp"
namespace morvante {
void showStack(Calculator& calc) { calc.con.moveCursor(10, 39); }
}  // namespace morvante
