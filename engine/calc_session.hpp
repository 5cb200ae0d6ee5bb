// What the engine's operations work on: the state, the console they draw on, and
// the one element of the screen above them that an operation redraws.
#pragma once

#include "console/console.hpp"
#include "engine/calc_state.hpp"

namespace morvante {

struct CalcSession {
  explicit CalcSession(Console& c) : con(c) {}
  CalcSession(const CalcSession&) = delete;
  CalcSession& operator=(const CalcSession&) = delete;
  virtual ~CalcSession() = default;

  // DEG and rad change the label of function row 5, which the screen owns; the
  // engine sits below the screen, so it asks for the redraw here.
  virtual void drawAngleLabel() = 0;

  CalcState st;
  Console& con;
};

}  // namespace morvante
