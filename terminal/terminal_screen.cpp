// The terminal's screen: drawing the model, placing it, the size message.
#include "terminal/terminal_screen.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/size_message.hpp"
#include "console/window_rows.hpp"
#include "terminal/terminal_glyphs.hpp"
#include "terminal/terminal_output.hpp"
#include "terminal/terminal_restore.hpp"

#undef clear  // term.h's macros would shadow ordinary names below
#undef lines
#undef columns

namespace morvante {
namespace {

// The strings of the terminal for the whole-window painter. Its attribute reset
// without the character-set part: in UTF-8 the set is never changed.
PaintTerminal paintTerminalFromTerminfo(bool colours) {
  PaintTerminal t;
  t.clear = withoutPadding(terminfoString("clear"));
  t.backColourErase = tigetflag(const_cast<char*>("bce")) > 0;
  t.colours = colours;
  const std::string reset = withoutPadding(terminfoString("sgr0"));
  t.reset = reset.find("\x1b[m") != std::string::npos ? "\x1b[m" : reset;
  t.bold = withoutPadding(terminfoString("bold"));
  t.reverse = withoutPadding(terminfoString("rev"));
  t.eraseLine = withoutPadding(terminfoString("el"));
  t.carriageReturn = withoutPadding(terminfoString("cr"));
  t.foreground = [setaf = terminfoString("setaf")](long colour) { return withParameters(setaf, colour); };
  t.background = [setab = terminfoString("setab")](long colour) { return withParameters(setab, colour); };
  t.moveTo = [cup = terminfoString("cup")](int row, int col) { return withParameters(cup, row, col); };
  t.right = [cuf = terminfoString("cuf")](int n) { return withParameters(cuf, n); };
  t.toRow = [vpa = terminfoString("vpa")](int row) { return withParameters(vpa, row); };
  // rep writes its character itself and then repeats it; the painter has
  // written the character already, in UTF-8, so only the repeat is kept.
  if (const std::string rep = terminfoString("rep"); !rep.empty()) {
    t.repeat = [rep](int n) {
      const std::string both = withParameters(rep, 'x', n + 1);
      return both.starts_with("x") ? both.substr(1) : std::string();
    };
    // A terminal that declares rep repeats whatever character it drew last.
    // But a user may set TERM=xterm-256color inside tmux, which repeats only
    // an ASCII character: a frame's line repeated there would be missing. GNU
    // screen gets the same caution.
    t.repeatsAnyCharacter = std::getenv("TMUX") == nullptr && std::getenv("STY") == nullptr;
  }
  return t;
}

// Light grey on black: pair 0 is the panel's colours, which must not show
// outside the 80x25 screen or behind the size message.
chtype plainBlank(ColourDepth depth) {
  return depth == ColourDepth::kNone ? ' ' : ' ' | COLOR_PAIR(cellLook(7, 0, depth).pair);
}

}  // namespace

void TerminalScreen::setUp(bool utf8) {
  setUpColours();
  utf8_ = utf8;
  if (utf8_) paintTerminal_ = paintTerminalFromTerminfo(depth_ != ColourDepth::kNone);
}

void TerminalScreen::resize(WindowSize real) {
  real_ = real;
  const WindowSize told = cursesSize(real_);
  resizeterm(told.rows, told.cols);
}

void TerminalScreen::repaint(const ScreenModel& model) {
  redrawAll_ = true;
  present(model);
}

void TerminalScreen::repaintSizeMessage() {
  clearok(curscr, TRUE);
  showSizeMessage();
}

void TerminalScreen::setUpColours() {
  // Whoever sets NO_COLOR (to anything but the empty text) asks for no colour.
  if (const char* noColour = std::getenv("NO_COLOR"); noColour != nullptr && *noColour != '\0') return;
  if (!has_colors()) return;
  start_color();
  depth_ = colourDepth(COLORS, COLOR_PAIRS, tigetflag(const_cast<char*>("RGB")) > 0);
  if (depth_ == ColourDepth::kNone) return;
  const CellLook panel = cellLook(0, 7, depth_);
  assume_default_colors(panel.foreground, panel.background);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellLook look = cellLook(fg, bg, depth_);
      // RGB values do not fit init_pair's shorts.
      if (look.pair != 0) init_extended_pair(look.pair, look.foreground, look.background);
    }
  }
}

// Where the screen stands: in the middle of a window larger than it.
int TerminalScreen::top() const { return std::max(0, (LINES - windowRows()) / 2); }
int TerminalScreen::left() const { return std::max(0, (COLS - kCols) / 2); }
bool TerminalScreen::onScreen(int row, int col) const {
  return row >= top() && row < top() + windowRows() && col >= left() && col < left() + kCols;
}

// Blanks every cell of the window that the screen does not cover.
void TerminalScreen::blankOutside() {
  const chtype blank = plainBlank(depth_);
  for (int r = 0; r < LINES; ++r)
    for (int c = 0; c < COLS; ++c)
      if (!onScreen(r, c)) mvwaddch(stdscr, r, c, blank);
}

PaintLook TerminalScreen::paintLook(int fg, int bg) const {
  const CellLook look = cellLook(fg, bg & 7, depth_);
  if (depth_ == ColourDepth::kNone) return {-1, -1, look.bold, look.reverse};
  return {look.foreground, look.background, look.bold, look.reverse};
}

PaintCell TerminalScreen::paintCell(const Cell& cell) const {
  std::string glyph;
  appendUtf8(glyph, cp437ToUnicode(cell.ch));
  return {glyph, paintLook(cell.fg, cell.bg)};
}

// Our own bytes for the whole window, with ncurses kept in step: they go out
// after what it still holds; they leave the cursor at the top left, where
// ncurses is made to put it before them (at the first paint it knows no place,
// and moves absolutely), and the attributes in pair 0, where every update of
// its ends; then its idea of the screen is made what stdscr holds, so that it
// sends only changes.
void TerminalScreen::paintWhole(const ScreenModel& model) {
  // No clear of ncurses' own: it would clear and send everything again.
  for (WINDOW* w : {stdscr, newscr, curscr}) clearok(w, FALSE);
  if (shownRevision_ != kNeverShown) {
    leaveok(newscr, FALSE);
    wmove(newscr, 0, 0);
    doupdate();
  }
  const PaintLook pairZero = depth_ == ColourDepth::kNone ? PaintLook{} : paintLook(0, 7);
  delay_output(0);  // sends what ncurses holds, and nothing else
  const PaintCell outside{" ", paintLook(7, 0)};
  const auto rowAt = [&](int row, std::vector<PaintCell>& cells) {
    cells.assign(static_cast<std::size_t>(COLS), outside);
    if (row < top() || row >= top() + windowRows()) return;
    const int modelRow = screenRowAt(model, windowRows(), row - top() + 1);
    for (int c = 1; c <= kCols; ++c)
      cells[static_cast<std::size_t>(left() + c - 1)] = paintCell(model.cell(modelRow, c));
  };
  writeAll(paintWindow(LINES, COLS, rowAt, *paintTerminal_, pairZero));
  copywin(stdscr, curscr, 0, 0, 0, 0, LINES - 1, COLS - 1, FALSE);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalScreen::drawCell(int row, int col, const Cell& cell) {
  const CellLook look = cellLook(cell.fg, cell.bg & 7, depth_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  const short pair = static_cast<short>(look.pair);
  // The bottom-right cell leaves nowhere for the cursor to go, so ncurses
  // reports an error there after placing the character; it is drawn all the same.
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &wide);
  } else {
    const NarrowGlyph glyph = narrowGlyph(cell.ch);
    const chtype ch = glyph.acs != 0 ? NCURSES_ACS(glyph.acs) : static_cast<unsigned char>(glyph.ascii);
    mvwaddch(stdscr, row, col, ch | attrs | COLOR_PAIR(pair));
  }
}

// The rows of the screen this window shows: 25, or 24 without the spare row.
int TerminalScreen::windowRows() const { return shownRows(real_.rows); }

void TerminalScreen::present(const ScreenModel& model) {
  if (tooSmall_) return;
  if (!redrawAll_ && model.revision() == shownRevision_) return;
  const bool whole = redrawAll_ && paintTerminal_.has_value();
  for (int r = 1; r <= windowRows(); ++r) {
    const int row = screenRowAt(model, windowRows(), r);
    for (int c = 1; c <= kCols; ++c) drawCell(top() + r - 1, left() + c - 1, model.cell(row, c));
  }
  if (whole) {
    paintWhole(model);
  } else {
    // ncurses clears the terminal at its first update anyway; forcing a repaint
    // then would only send the screen again, a line per write.
    if (redrawAll_ && shownRevision_ != kNeverShown) clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
  }
  shownRevision_ = model.revision();
  redrawAll_ = false;
}

void TerminalScreen::showSizeMessage() {
  for (int r = 0; r < LINES; ++r)
    for (int c = 0; c < COLS; ++c) mvwaddch(stdscr, r, c, plainBlank(depth_));
  wattr_set(stdscr, A_NORMAL, static_cast<short>(PAIR_NUMBER(plainBlank(depth_))), nullptr);
  const std::vector<std::string> lines =
      sizeMessageLines({real_.cols, real_.rows, COLS, LINES, tooLarge(real_), kMaxCols, kMaxRows});
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row)
    mvwaddnstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str(), COLS);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalScreen::checkSize(const ScreenModel& model) {
  sizeChecked_ = true;
  tooSmall_ = morvante::tooSmall(real_) || tooLarge(real_);
  if (tooSmall_) {
    showSizeMessage();
    return;
  }
  blankOutside();  // a larger window: blank around the 80x25 screen
  redrawAll_ = true;
  present(model);
}

}  // namespace morvante
