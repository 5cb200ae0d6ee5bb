// The running calculator as the handlers see it: the engine's state and console
// together with the screen's label tables, joined here where both rooms meet,
// and the undo history, which gives back both.
#pragma once

#include <string>

#include "console/console.hpp"
#include "control/kept_state.hpp"
#include "control/undo_history.hpp"
#include "engine/calc_session.hpp"
#include "engine/panel_layout.hpp"
#include "screen/main_screen.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator final : CalcSession {
  explicit Calculator(Console& c) : CalcSession(c) {}
  void drawAngleLabel() override { morvante::drawAngleLabel(*this, tables); }

  // The angle row's label names the angle unit; a state put back wholesale needs it set.
  void matchAngleLabel() {
    tables.rowLabels[kAngleRow] = std::string(st.radians() ? kRadiansLabel : kDegreesLabel);
  }

  ScreenTables tables;
  UndoHistory history;
  // A --keep run's state file, told of every change; null keeps nothing.
  StateKeeper* keeper = nullptr;
  Keeping keeping = Keeping::Off;
};

}  // namespace morvante
