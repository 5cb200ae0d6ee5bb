// STUB
#include "engine/number_entry.hpp"
#include "engine/calculator.hpp"
namespace morvante {
void onExponentKey(Calculator&) {}
void onTypedChar(Calculator&, char) {}
void onControlChar(Calculator&, int) {}
void echoX(Calculator& calc) { calc.con.moveCursor(10, 39); calc.con.writeLine(calc.st.X); }
}  // namespace morvante
