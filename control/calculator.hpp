// The running calculator as the handlers see it: the engine's state and console
// together with the screen's label tables, joined here where both rooms meet.
#pragma once

#include "console/console.hpp"
#include "engine/calc_session.hpp"
#include "screen/main_screen.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

struct Calculator final : CalcSession {
  explicit Calculator(Console& c) : CalcSession(c) {}
  void drawAngleLabel() override { morvante::drawAngleLabel(*this, tables); }

  ScreenTables tables;
};

}  // namespace morvante
