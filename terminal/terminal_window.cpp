// The window's size, wherever it can be had, and its bounds.
#include "terminal/terminal_window.hpp"

#include <curses.h>
#include <term.h>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "console/window_rows.hpp"
#include "console/screen_model.hpp"

#undef lines
#undef columns

namespace morvante {

std::optional<WindowSize> kernelWindowSize() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0)
    return std::nullopt;
  if (size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return WindowSize{size.ws_row, size.ws_col};
}

namespace {

// A count from the environment: digits only, above zero; a huge one is kept as
// huge, never wrapped round to a small one.
int environmentCount(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  long value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    value = std::min<long>(value * 10 + (*p - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(value);
}

// The terminal type's own size, for a terminal that tells none (a serial line,
// a pty whose size was never set): looked up before ncurses starts, so that
// ncurses is only ever told a size within bounds.
WindowSize terminfoWindowSize() {
  int error = 0;
  WindowSize size;
  TERMINAL* saved = cur_term;
  use_env(FALSE);  // the entry's own values, not LINES and COLUMNS put over them
  const bool found = setupterm(nullptr, STDOUT_FILENO, &error) == OK;
  use_env(TRUE);
  if (found) {
    size = {tigetnum(const_cast<char*>("lines")), tigetnum(const_cast<char*>("cols"))};
    del_curterm(cur_term);
  }
  set_curterm(saved);
  return {std::max(size.rows, 0), std::max(size.cols, 0)};
}

}  // namespace

WindowSize windowSize() {
  if (const std::optional<WindowSize> kernel = kernelWindowSize()) return *kernel;
  WindowSize size{environmentCount("LINES"), environmentCount("COLUMNS")};
  if (size.rows == 0 || size.cols == 0) {
    const WindowSize terminfo = terminfoWindowSize();
    if (size.rows == 0) size.rows = terminfo.rows;
    if (size.cols == 0) size.cols = terminfo.cols;
  }
  return size;
}

bool tooLarge(WindowSize size) { return size.rows > kMaxRows || size.cols > kMaxCols; }
bool tooSmall(WindowSize size) { return size.rows < kMinRows || size.cols < kCols; }

WindowSize cursesSize(WindowSize real) {
  if (!tooLarge(real)) return {std::max(real.rows, 1), std::max(real.cols, 1)};
  return {std::clamp(real.rows, 1, kRows), std::clamp(real.cols, 1, kCols)};
}

}  // namespace morvante
