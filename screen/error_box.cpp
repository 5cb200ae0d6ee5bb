// The error box: one message for every fault, drawn over the screen as the fault
// left it.
#include "screen/error_box.hpp"

#include <array>
#include <string>

#include "console/console.hpp"
#include "screen/glyph_codes.hpp"

namespace morvante {
namespace {

using namespace glyph;

// The box's corner, rows 10..13 and columns 23..58; yellow on blue.
constexpr int kBoxTop = 10;
constexpr int kBoxLeft = 23;
constexpr int kBoxForeground = 14;
constexpr int kBoxBackground = 1;

std::array<std::string, 4> boxLines() {
  return {
      one(kDoubleTopLeft) + repeat(34, kDoubleHorizontal) + one(kDoubleTopRight),
      one(kDoubleVertical) + "     OUCH!  DATA INPUT ERROR!     " + one(kDoubleVertical),
      one(kDoubleVertical) + "  Is that what they pay you for?  " + one(kDoubleVertical),
      one(kDoubleBottomLeft) + repeat(34, kDoubleHorizontal) + one(kDoubleBottomRight),
  };
}

}  // namespace

void drawErrorBox(Console& con) {
  con.setColours(kBoxForeground, kBoxBackground);
  const auto lines = boxLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    con.moveCursor(kBoxTop + static_cast<int>(i), kBoxLeft);
    con.writeLine(lines[i]);
  }
}

}  // namespace morvante
