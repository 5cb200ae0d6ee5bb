// What the terminal shows: the screen model drawn through ncurses, in the
// middle of a window larger than it, or the size message where the window
// cannot hold it. A whole window goes out in our own few bytes where the
// terminal takes UTF-8; ncurses then sends the changes.
#pragma once

#include <cstdint>
#include <optional>

#include "console/screen_model.hpp"
#include "terminal/terminal_colours.hpp"
#include "terminal/terminal_paint.hpp"
#include "terminal/terminal_window.hpp"

namespace morvante {

class TerminalScreen {
 public:
  // Once ncurses is set up: the colours (none where NO_COLOR asks for none),
  // the character set, and the terminal's strings for the painter.
  void setUp(bool utf8);
  bool utf8() const { return utf8_; }
  // The window's size as found at start-up or from the kernel on a resize;
  // ncurses is told it at a resize. The next check shows it.
  void setSize(WindowSize real) { real_ = real; }
  void resize(WindowSize real);
  // The rows of the screen this window shows: 25, or 24 without the spare row.
  int windowRows() const;
  // The window is too small or too large: the size message shows.
  bool showsSizeMessage() const { return tooSmall_; }
  bool sizeChecked() const { return sizeChecked_; }
  // Shows the screen, whole, or the size message.
  void checkSize(const ScreenModel& model);
  // Shows the model as it stands; only what changed goes out.
  void present(const ScreenModel& model);
  // Sends the whole screen afresh (Ctrl+L), or the size message.
  void repaint(const ScreenModel& model);
  void repaintSizeMessage();

 private:
  void setUpColours();
  int top() const;
  int left() const;
  bool onScreen(int row, int col) const;
  void blankOutside();
  PaintLook paintLook(int fg, int bg) const;
  PaintCell paintCell(const Cell& cell) const;
  void paintWhole(const ScreenModel& model);
  void drawCell(int row, int col, const Cell& cell);
  void showSizeMessage();

  bool utf8_ = false;
  ColourDepth depth_ = ColourDepth::kNone;
  // The terminal's strings for painting the whole window ourselves; none where
  // ncurses paints it (outside UTF-8, where the frame needs its line-drawing set).
  std::optional<PaintTerminal> paintTerminal_;
  WindowSize real_{kRows, kCols};
  bool tooSmall_ = false;  // or too large: the size message shows instead of the screen
  bool sizeChecked_ = false;
  bool redrawAll_ = true;
  static constexpr std::uint64_t kNeverShown = ~std::uint64_t{0};
  std::uint64_t shownRevision_ = kNeverShown;
};

}  // namespace morvante
