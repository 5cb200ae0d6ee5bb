// The label tables of the main screen's panel, built once at start-up: the names
// of the function rows and the lines of the stack box with the arithmetic legend.
#include "screen/screen_tables.hpp"

#include "engine/panel_layout.hpp"
#include "screen/glyph_codes.hpp"

namespace morvante {
namespace {

using namespace glyph;

// A value row of the box: 24 blanks for the register, its name in the edge column.
std::string registerLine(char name) { return one(kVertical) + repeat(24, ' ') + name; }

}  // namespace

void matchAngleLabel(ScreenTables& tables, bool radians) {
  tables.rowLabels[kAngleRow] = std::string(radians ? kRadiansLabel : kDegreesLabel);
}

ScreenTables buildScreenTables() {
  ScreenTables t;
  t.rowLabels = {
      "1/x  x^2  " + one(kSquareRoot) + "x   y^x ",
      "log  10^x ln   e^x ",
      "sin  cos  tan   " + one(kPi) + "  ",
      "asin acos atan fix ",
      "r" + one(kRightArrow) + "p  p" + one(kRightArrow) + "r  int  frc ",
      std::string(kDegreesLabel),
      "rol" + one(kUpArrow) + " clrg sto  rcl ",
      "rol" + one(kDownArrow) + " swap clx  chs ",
  };
  t.boxLines = {
      one(kCornerTopLeft) + repeat(8, kHorizontal) + "MORVANTE" + repeat(8, kHorizontal) +
          one(kCornerTopRight),
      one(kTeeRight) + repeat(24, kHorizontal) + one(kTeeLeft),
      registerLine('x'),
      registerLine('y'),
      registerLine('z'),
      registerLine('t'),
      one(kCornerBottomLeft) + repeat(24, kHorizontal) + one(kCornerBottomRight),
      " +    -    *    / ",
  };
  return t;
}

}  // namespace morvante
