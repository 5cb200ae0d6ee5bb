// The terminal backend. ncurses is used for output only: the model is copied
// into the ncurses screen before each key wait and ncurses sends what changed.
// Input never goes through ncurses; poll() waits on standard input and the
// resize pipe, with no timeout unless the decoder holds part of a sequence.
#include "terminal/terminal_backend.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/window_rows.hpp"
#include "terminal/clipboard.hpp"
#include "terminal/escape_delay.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/key_sequences.hpp"
#include "console/size_message.hpp"
#include "terminal/terminal_colours.hpp"
#include "terminal/terminal_glyphs.hpp"
#include "terminal/terminal_printable.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/terminfo_keys.hpp"

#undef clear  // term.h's macros would shadow ordinary names below
#undef lines
#undef columns

namespace morvante {
namespace {

const KeyText kEscapeKey = "\x1b";
// Ctrl+L: the whole terminal is painted afresh, then the program gets the key.
const KeyText kRepaintKey = "\x0c";
// Ctrl+Z: raw mode leaves it to the program, which stops as the key's signal would.
const KeyText kSuspendKey = "\x1a";
// Bracketed paste on and off: the terminal then marks what is pasted.
constexpr const char* kPasteModeOn = "\x1b[?2004h";
constexpr const char* kPasteModeOff = "\x1b[?2004l";

KeyDecoder::Millis nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string terminfoString(const char* capability) {
  const char* s = tigetstr(const_cast<char*>(capability));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// The largest window the screen is kept for. ncurses keeps three copies of the
// window, a cchar_t (28 bytes) per cell, and counts positions in a short, so a
// 1000x1000 window costs it some 84 MB and 32768 columns break it. A larger
// window gets the size message, and ncurses is told no more than 80x25.
constexpr int kMaxRows = 1000;
constexpr int kMaxCols = 1000;

struct WindowSize {
  int rows = 0;
  int cols = 0;
};

// The window's real size from the kernel, which beats LINES and COLUMNS left
// over from another window; none when neither descriptor is a terminal with a size.
std::optional<WindowSize> kernelWindowSize() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0)
    return std::nullopt;
  if (size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return WindowSize{size.ws_row, size.ws_col};
}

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

// The size from every source in turn: the kernel, then LINES and COLUMNS, then
// terminfo, each dimension on its own. Whatever it is, the same bounds apply.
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

// The size ncurses is given for a window: the real one, or at most 80x25 for one
// too large for it, and at least a cell.
WindowSize cursesSize(WindowSize real) {
  if (!tooLarge(real)) return {std::max(real.rows, 1), std::max(real.cols, 1)};
  return {std::clamp(real.rows, 1, kRows), std::clamp(real.cols, 1, kCols)};
}

}  // namespace

struct TerminalBackend::State {
  SCREEN* screen = nullptr;
  bool open = false;
  bool utf8 = false;
  bool alternateScreen = false;
  ColourDepth depth = ColourDepth::kNone;
  KeyDecoder decoder;
  std::deque<KeyText> keys;
  int wakePipe[2] = {-1, -1};
  bool tooSmall = false;  // or too large: the size message shows instead of the screen
  bool sizeChecked = false;
  WindowSize realSize{kRows, kCols};
  // Escape was pressed while the size message showed: every key from now on is
  // Escape, so that a help page or error box under the message cannot keep the
  // program from ending.
  bool quitting = false;
  std::string reenterScreen;  // what undoes the reset string, after a stop
  bool redrawAll = true;
  static constexpr std::uint64_t kNeverShown = ~std::uint64_t{0};
  std::uint64_t shownRevision = kNeverShown;

  void setUpColours() {
    // Whoever sets NO_COLOR (to anything but the empty text) asks for no colour.
    if (const char* noColour = std::getenv("NO_COLOR"); noColour != nullptr && *noColour != '\0') return;
    if (!has_colors()) return;
    start_color();
    depth = colourDepth(COLORS, COLOR_PAIRS, tigetflag(const_cast<char*>("RGB")) > 0);
    if (depth == ColourDepth::kNone) return;
    const CellLook panel = cellLook(0, 7, depth);
    assume_default_colors(panel.foreground, panel.background);
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellLook look = cellLook(fg, bg, depth);
        // RGB values do not fit init_pair's shorts.
        if (look.pair != 0) init_extended_pair(look.pair, look.foreground, look.background);
      }
    }
  }

  // Light grey on black: pair 0 is the panel's colours, which must not show
  // outside the 80x25 screen or behind the size message.
  chtype plainBlank() const {
    return depth == ColourDepth::kNone ? ' ' : ' ' | COLOR_PAIR(cellLook(7, 0, depth).pair);
  }

  // Blanks every cell of the window that the model does not cover.
  void blankOutside(int rowsCovered, int colsCovered) {
    const chtype blank = plainBlank();
    for (int r = 0; r < LINES; ++r)
      for (int c = (r < rowsCovered ? colsCovered : 0); c < COLS; ++c) mvwaddch(stdscr, r, c, blank);
  }

  void drawCell(int row, int col, const Cell& cell) {
    const CellLook look = cellLook(cell.fg, cell.bg & 7, depth);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    const short pair = static_cast<short>(look.pair);
    // The bottom-right cell leaves nowhere for the cursor to go, so ncurses
    // reports an error there after placing the character; it is drawn all the same.
    if (utf8) {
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
  int windowRows() const { return shownRows(realSize.rows); }

  void present(const ScreenModel& model) {
    if (tooSmall) return;
    if (!redrawAll && model.revision() == shownRevision) return;
    for (int r = 1; r <= windowRows(); ++r) {
      const int row = screenRowAt(model, windowRows(), r);
      for (int c = 1; c <= kCols; ++c) drawCell(r - 1, c - 1, model.cell(row, c));
    }
    // ncurses clears the terminal at its first update anyway; forcing a repaint
    // then would only send the screen again, a line per write.
    if (redrawAll && shownRevision != kNeverShown) clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    shownRevision = model.revision();
    redrawAll = false;
  }

  void showSizeMessage() {
    blankOutside(0, 0);
    wattr_set(stdscr, A_NORMAL, static_cast<short>(PAIR_NUMBER(plainBlank())), nullptr);
    const std::vector<std::string> lines =
        sizeMessageLines({realSize.cols, realSize.rows, COLS, LINES, tooLarge(realSize), kMaxCols, kMaxRows});
    for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row)
      mvwaddnstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str(), COLS);
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    wnoutrefresh(stdscr);
    doupdate();
  }

  void checkSize(const ScreenModel& model) {
    sizeChecked = true;
    tooSmall = morvante::tooSmall(realSize) || tooLarge(realSize);
    if (tooSmall) {
      showSizeMessage();
      return;
    }
    blankOutside(windowRows(), kCols);  // a larger window: blank beyond the 80x25 screen
    redrawAll = true;
    present(model);
  }

  // A resize, or a continue after a stop: the shell that had the terminal
  // meanwhile set its own modes and drew on the screen, so ours go back and the
  // whole screen is sent again.
  void onWake(const ScreenModel& model) {
    char drain[64];
    bool continued = false;
    for (ssize_t n; (n = read(wakePipe[0], drain, sizeof drain)) > 0;)
      continued = continued || std::memchr(drain, kWakeContinued, static_cast<std::size_t>(n)) != nullptr;
    if (continued) {
      reset_prog_mode();
      writeAll(reenterScreen);
      clearok(curscr, TRUE);
    }
    const std::optional<WindowSize> size = kernelWindowSize();
    if (!size && !continued) return;
    if (size) {
      realSize = *size;
      const WindowSize told = cursesSize(realSize);
      resizeterm(told.rows, told.cols);
    }
    checkSize(model);
  }

  static void writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  // Waits for input, a resize or the decoder's deadline; decoded keys go to `keys`.
  // A held sequence is given up only when poll finds no byte pending at its
  // deadline: bytes that waited while the program was busy drawing (a burst read
  // a piece at a time, output stalled) are its rest, however late they are read.
  // Each piece counts as arriving when it is read, which can only lengthen a wait.
  void waitForInput(const ScreenModel& model) {
    int timeout = -1;
    if (const auto deadline = decoder.deadline())
      timeout = static_cast<int>(std::max<KeyDecoder::Millis>(0, *deadline - nowMillis()));
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) return;
      throw TerminalGone{};
    }
    std::vector<KeyText> decoded;
    if (ready == 0) decoder.expire(nowMillis(), decoded);
    if (fds[1].revents & POLLIN) onWake(model);
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      unsigned char bytes[256];
      const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw TerminalGone{};
      const KeyDecoder::Millis now = nowMillis();
      for (ssize_t i = 0; i < n; ++i) decoder.feed(bytes[i], now, decoded);
    }
    keepKeys(decoded);
  }

  // Keys typed while the size message shows would change what the user cannot
  // see; they are dropped with the bell, all but Escape, which still ends the
  // program, and Ctrl+L, which repaints the message.
  void keepKeys(const std::vector<KeyText>& decoded) {
    if (!tooSmall) {
      keys.insert(keys.end(), decoded.begin(), decoded.end());
      return;
    }
    for (const KeyText& key : decoded) {
      if (key == kEscapeKey) quitting = true;
      if (key == kSuspendKey) {
        stopAsSigtstpDoes();
      } else if (key == kRepaintKey) {
        clearok(curscr, TRUE);
        showSizeMessage();
      } else if (key != kEscapeKey) {
        ::beep();
      }
    }
  }

  void shutDown() {
    if (!open) return;
    open = false;
    endwin();
    restoreTerminalNow();  // our own raw-mode changes go too, not only ncurses' own
    // Keys still on their way (the rest of a paste, a key held down) would land in
    // the shell as a command line; they are dropped with the program.
    tcflush(STDIN_FILENO, TCIFLUSH);
    uninstallTerminalSignals();
    if (screen != nullptr) delscreen(screen);
    screen = nullptr;
    for (int& fd : wakePipe) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  }
};

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {}

TerminalBackend::~TerminalBackend() { state_->shutDown(); }

void TerminalBackend::open() {
  State& s = *state_;
  if (pipe2(s.wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  saveTerminalModes(STDIN_FILENO);
  // Our handlers go in first: ncurses then leaves these signals alone.
  installTerminalSignals(s.wakePipe[1]);
  // ncurses takes LINES and COLUMNS over the window's own size; they are set
  // here to the size found, kept within what ncurses can hold.
  s.realSize = windowSize();
  const WindowSize told = cursesSize(s.realSize);
  setenv("LINES", std::to_string(told.rows).c_str(), 1);
  setenv("COLUMNS", std::to_string(told.cols).c_str(), 1);
  const char* termVariable = std::getenv("TERM");
  if (termVariable == nullptr || *termVariable == '\0') {
    uninstallTerminalSignals();
    throw std::runtime_error("TERM is not set; it names the terminal type, such as xterm-256color");
  }
  const std::string term = printable(termVariable, localeIsUtf8());
  s.screen = newterm(nullptr, stdout, stdin);
  if (s.screen == nullptr) {
    uninstallTerminalSignals();
    throw std::runtime_error("the terminal type '" + term + "' is not known here (TERM names it)");
  }
  s.open = true;
  set_term(s.screen);
  // Without cursor addressing nothing can be drawn where it belongs.
  if (terminfoString("cup").empty()) {
    s.shutDown();
    throw std::runtime_error("the terminal type '" + term + "' cannot place the cursor; " +
                             "MORVANTE needs a full-screen terminal");
  }
  raw();
  noecho();
  nonl();
  leaveok(stdscr, TRUE);
  // Input is ours, not ncurses': an update is never cut short for typeahead.
  typeahead(-1);
  // Raw in full: no signals from keys, no flow control (Ctrl+S and Ctrl+Q are
  // keys), no CR to LF, one byte at a time.
  struct termios modes {};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  curs_set(0);
  s.setUpColours();
  s.utf8 = localeIsUtf8();
  s.decoder = KeyDecoder(escapeDelay(std::getenv("ESCDELAY")));
  addTerminfoKeys(s.decoder, [](const char* capability) { return terminfoString(capability); });

  const std::string leaveAlternate = terminfoString("rmcup");
  s.alternateScreen = !leaveAlternate.empty();
  setTerminalResetString(kPasteModeOff +
                         withoutPadding(leaveAlternate + terminfoString("cnorm") + terminfoString("sgr0")));
  s.reenterScreen = withoutPadding(terminfoString("smcup") + terminfoString("civis")) + kPasteModeOn;
  State::writeAll(kPasteModeOn);
}

KeyText TerminalBackend::nextKey(const ScreenModel& screen) {
  State& s = *state_;
  if (!s.sizeChecked) s.checkSize(screen);
  s.present(screen);
  KeyText key;
  do {
    while (s.keys.empty() && !s.quitting) {
      s.waitForInput(screen);
      s.present(screen);  // after a resize back to a usable size
    }
    if (s.quitting) return kEscapeKey;
    key = std::move(s.keys.front());
    s.keys.pop_front();
    // The continue that ends the stop repaints the screen; the key itself is no
    // key of the calculator's.
    if (key == kSuspendKey) stopAsSigtstpDoes();
  } while (key == kSuspendKey);
  if (key == kRepaintKey) {
    s.redrawAll = true;
    s.present(screen);
  }
  return key;
}

int TerminalBackend::rows() const { return state_->windowRows(); }

void TerminalBackend::beep() {
  if (state_->open) ::beep();
}

// Nothing of the screen changes, so ncurses has nothing buffered to send first
// and the cursor it remembers stays true.
void TerminalBackend::copyToClipboard(std::string_view text) {
  if (state_->open) State::writeAll(clipboardSequence(text, insideGnuScreen()));
}

void TerminalBackend::close(const ScreenModel& screen) {
  State& s = *state_;
  const bool wasOpen = s.open;
  const bool utf8 = s.utf8;
  const bool alternate = s.alternateScreen;
  const std::string clearScreen = withoutPadding(terminfoString("clear"));
  s.shutDown();
  if (!wasOpen) return;

  int lastRow = 0;
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string text;
    std::size_t visible = 0;
    for (int c = 1; c <= kCols; ++c) {
      const std::uint8_t ch = screen.cell(r, c).ch;
      if (utf8) appendUtf8(text, cp437ToUnicode(ch));
      else text += narrowGlyph(ch).ascii;
      if (ch != ' ') visible = text.size();
    }
    text.resize(visible);
    if (!text.empty()) lastRow = r;
    rows.push_back(std::move(text));
  }
  // Without an alternate screen the calculator is still showing: start afresh so
  // the notice stands where it was drawn.
  std::string out = alternate ? "" : clearScreen;
  for (int r = 0; r < lastRow; ++r) out += rows[r] + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace morvante
