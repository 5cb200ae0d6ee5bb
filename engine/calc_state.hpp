// The one record of calculator state and the register movements built on it.
#pragma once

#include <array>
#include <string>

#include "engine/engine_constants.hpp"
#include "engine/panel_layout.hpp"

namespace morvante {

// Degrees per radian: the double nearest 180/pi. angleFactor is this in DEG mode
// and exactly 1 in rad mode.
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Its defaults are the start-up state: CalcState{} is the calculator as it
// starts, before the first drawing.
struct CalcState {
  std::string X = "0";
  std::string Y = "0";
  std::string Z = "0";
  std::string T = "0";
  std::string lastX = "0";
  std::string storage;  // empty until the first sto; reads as 0
  bool liftPending = true;
  bool replaceX = false;
  int fixDigits = kMaxFixDigits;  // FIX starts at its most
  double angleFactor = kDegreesPerRadian;
  int barRow = kBarStartRow;

  bool radians() const { return angleFactor == 1.0; }
  bool operator==(const CalcState&) const = default;
  // Register 1..4 is X, Y, Z, T.
  std::string& reg(int i);
  // Every register's text: X, Y, Z, T, lastX, storage.
  std::array<const std::string*, 6> texts() const { return {&X, &Y, &Z, &T, &lastX, &storage}; }
};

// T <- Z, Z <- Y, Y <- X; X stays.
void liftStack(CalcState& s);
// Y <- Z, Z <- T; T stays, X untouched.
void dropStack(CalcState& s);
// X <- Y, Y <- Z, Z <- T, T <- old X; lastX holds the old X afterwards.
void rollDown(CalcState& s);
// X <- T, T <- Z, Z <- Y, Y <- old X; lastX holds the old X afterwards.
void rollUp(CalcState& s);
// X <- Y, Y <- old X; lastX holds the old X afterwards.
void swapXY(CalcState& s);

}  // namespace morvante
