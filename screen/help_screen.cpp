// STUB
#include "screen/help_screen.hpp"
#include "engine/calculator.hpp"
namespace morvante {
void showHelp(Calculator& calc) { calc.con.waitKey(); }
}  // namespace morvante
