// The running calculator as the handlers see it: the engine's state and console
// together with the screen's label tables, joined here where both rooms meet,
// and the undo history, which gives back both.
#pragma once

#include <string>

#include "console/console.hpp"
#include "control/kept_state.hpp"
#include "control/undo_history.hpp"
#include "engine/calc_context.hpp"
#include "engine/panel_layout.hpp"
#include "screen/main_screen.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator final : CalcContext {
  explicit Calculator(Console& c) : CalcContext(c) {}
  void drawAngleLabel() override { morvante::drawAngleLabel(*this, tables); }

  // Row 5's label names the angle unit; a state put back wholesale needs it set.
  void matchAngleLabel() { morvante::matchAngleLabel(tables, st.radians()); }

  ScreenTables tables;
  UndoHistory history;
  // A --keep run's state file, told of every change; null keeps nothing.
  StateKeeper* keeper = nullptr;
  Keeping keeping = Keeping::Off;
};

}  // namespace morvante
