// The running calculator as the handlers see it: the engine's state and console
// together with the screen's label tables, joined here where both rooms meet,
// and the undo history, which gives back both.
#pragma once

#include "console/console.hpp"
#include "control/undo_history.hpp"
#include "engine/calc_session.hpp"
#include "screen/main_screen.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator final : CalcSession {
  explicit Calculator(Console& c) : CalcSession(c) {}
  void drawAngleLabel() override { morvante::drawAngleLabel(*this, tables); }

  ScreenTables tables;
  UndoHistory history;
};

}  // namespace morvante
