// The help page: a framed page of 21 lines drawn over the main screen, closed by
// any key, after which the main screen is drawn afresh.
#include "screen/help_screen.hpp"

#include <array>
#include <string_view>

#include "engine/calc_session.hpp"
#include "engine/panel_layout.hpp"
#include "screen/glyph_codes.hpp"
#include "screen/main_screen.hpp"

namespace morvante {
namespace {

using namespace glyph;

// Title and prompt stand out from the frame: yellow on blue.
constexpr ColourPair kHelpAccent{14, 1};
constexpr int kLeftColumn = 3;
// The page covers rows 2 to 24; a window of 24 rows gives up the shortcuts line
// under it while it shows.
constexpr int kSpareRow = kShortcutsRow;

// The inside of each text line (74 characters); the frame's ║ goes at both ends.
constexpr std::array<std::string_view, 21> kHelpText{{
    "     MORVANTE uses Reverse Polish Notation to emulate the QV73.  You      ",
    "  move the sliding bar using the up and down cursors, to determine which  ",
    "  row of math functions is active when you press the F1-F4 keys.  The     ",
    "  F5-F8 keys are permanently assigned (+-*/), or you can use (+-*/) on    ",
    "  the keyboard.                                                           ",
    "     You can only change the sign of a number or exponent with the CHS    ",
    "  function key (pressing '-' just subtracts x from y).  To change the     ",
    "  sign of an exponent, type an 'E' or 'e' immediately after the number    ",
    "  and press CHS.  So to type in a negative number raised to a negative    ",
    "  power you:  type the number; press CHS; type 'E'; press CHS; then       ",
    "  type the exponent.                                                      ",
    "     The FIX key expects a number from 0-16 in the x register, and        ",
    "  trims internal precision to that number of decimals.  The default FIX   ",
    "  setting is 16.  The R-P key takes x and y values and leaves the polar   ",
    "  radius in x with the angle in y.  P-R reverses the calculation.  'DEG'  ",
    "  and 'rad' indicate trig mode by capitalization.  LOG is the base 10     ",
    "  logarithm, while LN is the natural or naperian logarithm (base 'e').    ",
    "  LSTX returns the last x-register value used in a calculation.  STO and  ",
    "  RCL provide access to a single storage register.  Note that there are   ",
    "  several keyboard shortcuts listed for fast stack manipulation:  (R)oll  ",
    "  up; (r)oll down; (D)elete; (S)wap; (C)lear all; (c)lear x register.     ",
}};

void use(Console& con, ColourPair p) { con.setColours(p.fg, p.bg); }

}  // namespace

void showHelp(CalcSession& calc, const ScreenTables& tables) {
  Console& con = calc.con;
  con.setSpareRow(kSpareRow);
  use(con, kPanelColours);
  con.moveCursor(2, kLeftColumn);
  con.writeText(one(kDoubleTopLeft) + repeat(33, kDoubleHorizontal));
  use(con, kHelpAccent);
  con.writeText(" HELP ");
  use(con, kPanelColours);
  con.writeLine(repeat(35, kDoubleHorizontal) + one(kDoubleTopRight));

  for (std::size_t n = 0; n < kHelpText.size(); ++n) {
    con.moveCursor(3 + static_cast<int>(n), kLeftColumn);
    con.writeLine(one(kDoubleVertical) + std::string(kHelpText[n]) + one(kDoubleVertical));
  }

  // Row 24 ends without a line end: one there would scroll the screen.
  con.moveCursor(24, kLeftColumn);
  con.writeText(one(kDoubleBottomLeft) + repeat(30, kDoubleHorizontal));
  use(con, kHelpAccent);
  con.writeText(" press any key ");
  use(con, kPanelColours);
  con.writeText(repeat(29, kDoubleHorizontal) + one(kDoubleBottomRight));

  con.waitKey();
  drawMainScreen(calc, tables);
}

}  // namespace morvante
