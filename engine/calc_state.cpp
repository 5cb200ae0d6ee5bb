// The register movements: plain copies of text, no conversion.
#include "engine/calc_state.hpp"

#include <utility>

namespace morvante {

std::string& CalcState::reg(int i) {
  switch (i) {
    case 1: return X;
    case 2: return Y;
    case 3: return Z;
    default: return T;
  }
}

void liftStack(CalcState& s) {
  s.T = s.Z;
  s.Z = s.Y;
  s.Y = s.X;
}

void dropStack(CalcState& s) {
  s.Y = s.Z;
  s.Z = s.T;
}

// The three movements below use lastX as their temporary, so it ends up holding
// the X they found.
void rollDown(CalcState& s) {
  s.lastX = s.X;
  s.X = s.Y;
  s.Y = s.Z;
  s.Z = s.T;
  s.T = s.lastX;
}

void rollUp(CalcState& s) {
  s.lastX = s.X;
  s.X = s.T;
  s.T = s.Z;
  s.Z = s.Y;
  s.Y = s.lastX;
}

void swapXY(CalcState& s) {
  s.lastX = s.X;
  s.X = s.Y;
  s.Y = s.lastX;
}

}  // namespace morvante
