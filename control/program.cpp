// STUB
#include "control/program.hpp"
#include "engine/calculator.hpp"
namespace morvante {
const char* const kClosingNotice[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};
int runProgram(Console& console) {
  console.openConsole();
  Calculator calc(console);
  mainLoop(calc);
  console.closeConsole();
  return 0;
}
void mainLoop(Calculator& calc) {
  for (;;) { KeyText k = calc.con.pollKey(); if (k == "\x1b") return; }
}
void dispatchCharacterKey(Calculator&, char) {}
void dispatchSpecialKey(Calculator&, const KeyText&) {}
}  // namespace morvante
