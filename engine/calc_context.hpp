// What the engine's operations work on: the state, the console they draw on, and
// the one element of the screen above them that an operation redraws.
#pragma once

#include "console/console.hpp"
#include "engine/calc_state.hpp"

namespace morvante {

struct CalcContext {
  explicit CalcContext(Console& c) : con(c) {}
  CalcContext(const CalcContext&) = delete;
  CalcContext& operator=(const CalcContext&) = delete;
  virtual ~CalcContext() = default;

  // DEG and rad change the label of function row 5, which the screen owns; the
  // engine sits below the screen, so it asks for the redraw here.
  virtual void drawAngleLabel() = 0;

  CalcState st;
  Console& con;
};

}  // namespace morvante
