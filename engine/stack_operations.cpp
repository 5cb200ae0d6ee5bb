// The operations of function rows 5, 6 and 7. Each is a fixed sequence of steps
// whose order matters, because the refresh at the end can fault.
#include "engine/stack_operations.hpp"

#include <string>

#include "engine/calculator.hpp"
#include "engine/engine_constants.hpp"
#include "engine/number_entry.hpp"
#include "engine/operations.hpp"
#include "engine/register_text.hpp"
#include "engine/stack_display.hpp"
#include "screen/main_screen.hpp"

namespace morvante {

void lastXOperation(Calculator& calc) {
  CalcState& st = calc.st;
  liftStack(st);
  st.X = st.lastX;
  st.liftPending = true;
  showStack(calc);
}

void degreesOperation(Calculator& calc) {
  calc.st.angleFactor = kDegreesPerRadian;
  drawAngleLabel(calc);
}

void radiansOperation(Calculator& calc) {
  calc.st.angleFactor = 1.0;
  drawAngleLabel(calc);
}

void deleteOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.X = st.Y;
  dropStack(st);
  showStack(calc);
  st.liftPending = true;
}

void rollUpOperation(Calculator& calc) {
  CalcState& st = calc.st;
  rollUp(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void clearRegistersOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.X = st.Y = st.Z = st.T = st.storage = "0";
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void storeOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  st.storage = st.X;
  showStack(calc);
}

void recallOperation(Calculator& calc) {
  CalcState& st = calc.st;
  liftStack(st);
  st.liftPending = true;
  st.X = st.storage;
  showStack(calc);
}

void rollDownOperation(Calculator& calc) {
  CalcState& st = calc.st;
  rollDown(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void swapOperation(Calculator& calc) {
  CalcState& st = calc.st;
  swapXY(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

// The refresh shows zero, and the empty X that follows lets the next entry
// character replace it.
void clearXOperation(Calculator& calc) {
  calc.st.X = "0";
  showStack(calc);
  calc.st.X.clear();
}

// Without an exponent: negate the number. With one being typed: toggle the
// exponent's sign, keeping its digits, so chs works before or after them.
void changeSignOperation(Calculator& calc) {
  std::string& x = calc.st.X;
  const std::size_t e = x.find('E');
  if (e == std::string::npos) {
    x = textOf(-valueOf(x));
    showStack(calc);
    return;
  }
  const std::size_t minus = x.find("E-");
  if (minus != std::string::npos) {
    x.erase(minus + 1, 1);
  } else {
    // Adding the minus is the one case where chs grows X.
    if (x.size() + 1 > kMaxEntryLength) {
      calc.con.beep();
      return;
    }
    x.insert(e + 1, 1, '-');
  }
  calc.con.moveCursor(kXRow, kRegisterColumn);
  calc.con.writeLine(std::string(kRegisterWidth, ' '));
  calc.con.moveCursor(kXRow, kRegisterColumn);
  calc.con.writeText(x);
}

}  // namespace morvante
