// The help page: a framed page of 21 lines drawn over the main screen, closed by
// any key, after which the main screen is drawn afresh. H on it shows, in the
// same frame, a second page with the keys MORVANTE adds; the first page stays
// word for word as it has always been.
#include "screen/help_screen.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "engine/calc_context.hpp"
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

// The second page: what the first, written for the original keys, leaves out.
constexpr std::array<std::string_view, 21> kKeysText{{
    "     MORVANTE adds these keys to the ones of the first page:              ",
    "                                                                          ",
    "  u       undo: take back the last key that changed the calculator (the   ",
    "          characters of one number typed into X are one step); the last   ",
    "          100 steps are kept.                                             ",
    "  U       redo: do again what u took back.                                ",
    "  y       copy X to the clipboard, through the terminal where it allows   ",
    "          that.                                                           ",
    "  Alt+1 to Alt+8   the same as F1 to F8, for terminals that keep the      ",
    "          function keys for themselves.                                   ",
    "  Ctrl+L  paint the screen afresh when another program wrote over it.     ",
    "  Ctrl+Z  suspend MORVANTE and go back to the shell; fg brings it back.   ",
    "  Paste   a number, or numbers on lines of their own, pasted into the     ",
    "          terminal go in as if typed, each followed by Enter; any other   ",
    "          paste is refused with the bell.                                 ",
    "  Esc     end the program.  Started as  morvante --keep  it begins with   ",
    "          the stack, last X, storage, FIX, angle mode and bar that the    ",
    "          last such run left.                                             ",
    "                                                                          ",
    "     Any other key that is no number, operator or shortcut rings the      ",
    "  bell and changes nothing.  The manual:  man morvante                    ",
}};

// The title of either page; both are six characters, so the frame is the same.
constexpr std::string_view kHelpTitle = " HELP ";
constexpr std::string_view kKeysTitle = " KEYS ";

void use(Console& con, ColourPair p) { con.setColours(p.fg, p.bg); }

void drawPage(Console& con, std::string_view title, const std::array<std::string_view, 21>& text) {
  use(con, kPanelColours);
  con.moveCursor(2, kLeftColumn);
  con.writeText(one(kDoubleTopLeft) + repeat(33, kDoubleHorizontal));
  use(con, kHelpAccent);
  con.writeText(std::string(title));
  use(con, kPanelColours);
  con.writeLine(repeat(35, kDoubleHorizontal) + one(kDoubleTopRight));

  for (std::size_t n = 0; n < text.size(); ++n) {
    con.moveCursor(3 + static_cast<int>(n), kLeftColumn);
    con.writeLine(one(kDoubleVertical) + std::string(text[n]) + one(kDoubleVertical));
  }

  // Row 24 ends without a line end: one there would scroll the screen.
  con.moveCursor(24, kLeftColumn);
  con.writeText(one(kDoubleBottomLeft) + repeat(30, kDoubleHorizontal));
  use(con, kHelpAccent);
  con.writeText(" press any key ");
  use(con, kPanelColours);
  con.writeText(repeat(29, kDoubleHorizontal) + one(kDoubleBottomRight));
}

}  // namespace

void showHelp(CalcContext& calc, const ScreenTables& tables) {
  Console& con = calc.con;
  con.setSpareRow(kSpareRow);
  drawPage(con, kHelpTitle, kHelpText);
  // The help key again asks for more help; any other key closes the page.
  const std::optional<Key> key = con.waitKey();
  if (key && (key->character() == 'H' || key->character() == 'h')) {
    drawPage(con, kKeysTitle, kKeysText);
    con.waitKey();
  }
  drawMainScreen(calc, tables);
}

}  // namespace morvante
