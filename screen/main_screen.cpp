// The main screen: its drawing from the label tables, the selection bar and the
// angle-mode row. Every routine here leaves the panel colours current, because the
// stack display and number entry write inside the panel without setting colours.
#include "screen/main_screen.hpp"

#include <string>

#include "engine/calc_context.hpp"
#include "engine/panel_layout.hpp"
#include "engine/stack_display.hpp"
#include "screen/glyph_codes.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {
namespace {

using namespace glyph;

constexpr std::string_view kBannerText =
    "           MORVANTE  -  Reverse Polish Notation scientific calculator           ";
static_assert(kBannerText.size() == 80, "the banner fills row 1 exactly");

// The panel's inside is 48 columns wide; the stack box's lines start at column
// 38, the arithmetic legend's five blanks at 37.
constexpr int kPanelInnerWidth = 48;
constexpr int kBoxLineColumn = 38;
constexpr int kLegendColumn = 37;
// The hint line under the panel, the shadow two columns left of the panel and
// one row below it.
constexpr int kHintRow = kPanelBottomRow + 1;
constexpr int kShadowRow = kHintRow + 1;
constexpr int kShadowColumn = kPanelLeftColumn - 2;
// A window of 24 rows goes without the last of the blank rows under the panel's
// shadow: the shortcuts line then sits right under the others.
constexpr int kSpareRow = kShortcutsRow - 1;

void use(Console& con, ColourPair p) { con.setColours(p.fg, p.bg); }

// 50 characters, columns 16..65: the F-key names sit under the label fields
// (F1..F4 one column right of each field) and under the legend's operators.
std::string bottomEdge() {
  const std::string h3 = repeat(3, kDoubleHorizontal);
  return one(kDoubleBottomLeft) + repeat(2, kDoubleHorizontal) + "F1" + h3 + "F2" + h3 + "F3" + h3 +
         "F4" + repeat(7, kDoubleHorizontal) + "F5" + h3 + "F6" + h3 + "F7" + h3 + "F8" +
         repeat(5, kDoubleHorizontal) + one(kDoubleBottomRight);
}

std::string hintLine() {
  return "     use " + one(kUpArrow) + one(kDownArrow) + " cursors to select functions F1-F4     ";
}

// Exactly 80 characters; written without a line end so the last cell does not scroll.
std::string shortcutsLine() {
  return "   Shortcuts:  H=help  C=clrg  c=clx  D=del  S=swap  R=rol" + one(kUpArrow) + "  r=rol" +
         one(kDownArrow) + "  Esc=exit   ";
}

}  // namespace

const std::string_view kBannerLine = kBannerText;

void drawMainScreen(CalcContext& calc, const ScreenTables& t) {
  Console& con = calc.con;

  use(con, kScreenColours);
  con.clearScreen();
  con.setSpareRow(kSpareRow);

  use(con, kPanelColours);
  con.moveCursor(kPanelTopRow, kPanelLeftColumn);
  con.writeText(one(kDoubleTopLeft) + repeat(kPanelInnerWidth, kDoubleHorizontal) + one(kDoubleTopRight));

  use(con, kHighlightColours);
  con.moveCursor(1, 1);
  con.writeLine(kBannerLine);

  // The shadow falls two columns left of the panel and one row below it.
  use(con, kShadowColours);
  for (int row = kFirstFunctionRow; row <= kShadowRow; ++row) {
    con.moveCursor(row, kShadowColumn);
    con.writeText("  ");
  }
  con.moveCursor(kShadowRow, kPanelLeftColumn);
  con.writeText(repeat(kPanelInnerWidth, ' '));

  use(con, kPanelColours);
  for (int i = 0; i < kFunctionRows; ++i) {
    con.moveCursor(kFirstFunctionRow + i, kPanelLeftColumn);
    con.writeText(one(kDoubleVertical) + " " + t.rowLabels[i] + " ");
    if (i < kBarStartRow) {
      con.moveCursor(kFirstFunctionRow + i, kBoxLineColumn);
      con.writeText(t.boxLines[i] + " " + one(kDoubleVertical));
    }
  }

  // The bottom function row carries the arithmetic legend, its operators above F5..F8.
  con.moveCursor(kLastFunctionRow, kLegendColumn);
  con.writeText(repeat(5, ' '));
  use(con, kHighlightColours);
  con.writeText(t.boxLines[kBarStartRow]);
  use(con, kPanelColours);
  con.writeText(repeat(5, ' ') + one(kDoubleVertical));

  use(con, kHighlightColours);
  con.moveCursor(kFirstFunctionRow + calc.st.barRow, kLabelColumn);
  con.writeText(t.rowLabels[calc.st.barRow]);

  use(con, kPanelColours);
  con.moveCursor(kPanelBottomRow, kPanelLeftColumn);
  con.writeText(bottomEdge());
  con.moveCursor(kHintRow, kPanelLeftColumn);
  con.writeText(hintLine());

  use(con, kHighlightColours);
  con.moveCursor(kShortcutsRow, 1);
  con.writeText(shortcutsLine());

  use(con, kPanelColours);
  showStack(calc);
}

void moveBar(CalcContext& calc, const ScreenTables& tables, BarDirection direction) {
  Console& con = calc.con;
  int row = calc.st.barRow + (direction == BarDirection::Up ? -1 : 1);
  if (row < 0) row = kFunctionRows - 1;
  if (row >= kFunctionRows) row = 0;
  if (row != calc.st.barRow) {
    // Still the panel colours: the old row loses its highlight.
    con.moveCursor(kFirstFunctionRow + calc.st.barRow, kLabelColumn);
    con.writeText(tables.rowLabels[calc.st.barRow]);
  }
  use(con, kHighlightColours);
  con.moveCursor(kFirstFunctionRow + row, kLabelColumn);
  con.writeText(tables.rowLabels[row]);
  use(con, kPanelColours);
  calc.st.barRow = row;
  con.moveCursor(kXRow, kRegisterColumn);
}

void drawAngleLabel(CalcContext& calc, ScreenTables& tables) {
  Console& con = calc.con;
  matchAngleLabel(tables, calc.st.radians());
  use(con, kShadowColours);
  con.moveCursor(kFirstFunctionRow + kAngleRow, kLabelColumn);
  con.writeLine(tables.rowLabels[kAngleRow]);
  use(con, kPanelColours);
  con.moveCursor(kXRow, kRegisterColumn);
}

}  // namespace morvante
