// The operations of function rows 5, 6 and 7. Each is a fixed sequence of steps
// whose order matters, because the refresh at the end can fault.
#include "engine/stack_operations.hpp"

#include <string>

#include "engine/calc_context.hpp"
#include "engine/number_entry.hpp"
#include "engine/operations.hpp"
#include "engine/panel_layout.hpp"
#include "engine/register_text.hpp"
#include "engine/stack_display.hpp"

namespace morvante {

void lastXOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  liftStack(st);
  st.X = st.lastX;
  st.liftPending = true;
  showStack(calc);
}

void degreesOperation(CalcContext& calc) {
  calc.st.angleFactor = kDegreesPerRadian;
  calc.drawAngleLabel();
}

void radiansOperation(CalcContext& calc) {
  calc.st.angleFactor = 1.0;
  calc.drawAngleLabel();
}

void deleteOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  st.X = st.Y;
  dropStack(st);
  showStack(calc);
  st.liftPending = true;
}

void rollUpOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  rollUp(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void clearRegistersOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  st.X = st.Y = st.Z = st.T = st.storage = "0";
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void storeOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  st.storage = st.X;
  showStack(calc);
}

void recallOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  liftStack(st);
  st.liftPending = true;
  st.X = st.storage;
  showStack(calc);
}

void rollDownOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  rollDown(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

void swapOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  swapXY(st);
  st.liftPending = true;
  st.replaceX = true;
  showStack(calc);
}

// The refresh shows zero, and the empty X that follows lets the next entry
// character replace it.
void clearXOperation(CalcContext& calc) {
  calc.st.X = "0";
  showStack(calc);
  calc.st.X.clear();
}

// Without an exponent: negate the number. With one being typed: toggle the
// exponent's sign, keeping its digits, so chs works before or after them.
void changeSignOperation(CalcContext& calc) {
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
  drawX(calc);
}

}  // namespace morvante
