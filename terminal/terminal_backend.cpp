// The terminal backend: ncurses set up for output only, the raw modes, the
// signals that restore the terminal, and the key wait, each piece in a file of
// its own (the window's size, the screen, the input); this file joins them and
// decides what a key does while the size message shows.
#include "terminal/terminal_backend.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "terminal/clipboard.hpp"
#include "terminal/escape_delay.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/terminal_glyphs.hpp"
#include "terminal/terminal_input.hpp"
#include "terminal/terminal_output.hpp"
#include "terminal/terminal_printable.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/terminal_screen.hpp"
#include "terminal/terminal_window.hpp"
#include "terminal/terminfo_keys.hpp"

#undef clear  // term.h's macros would shadow ordinary names below
#undef lines
#undef columns

namespace morvante {
namespace {

const KeyEvent kEscapeKey{Key::named(KeyName::kEscape)};
// Ctrl+L: the whole terminal is painted afresh, then the program gets the key.
const KeyEvent kRepaintKey{Key::character(12)};
// Ctrl+Z: raw mode leaves it to the program, which stops as the key's signal would.
const KeyEvent kSuspendKey{Key::character(26)};
// Bracketed paste on and off: the terminal then marks what is pasted.
constexpr const char* kPasteModeOn = "\x1b[?2004h";
constexpr const char* kPasteModeOff = "\x1b[?2004l";

}  // namespace

struct TerminalBackend::State {
  SCREEN* screen = nullptr;
  bool open = false;
  bool alternateScreen = false;
  TerminalScreen display;
  TerminalInput input;
  std::deque<KeyEvent> keys;
  // Escape was pressed while the size message showed: every key from now on is
  // Escape, so that a help page or error box under the message cannot keep the
  // program from ending.
  bool quitting = false;
  std::string reenterScreen;  // what undoes the reset string, after a stop

  // A resize, or a continue after a stop: the shell that had the terminal
  // meanwhile set its own modes and drew on the screen, so ours go back and the
  // whole screen is sent again.
  void onWake(bool continued, const ScreenModel& model) {
    if (continued) {
      reset_prog_mode();
      writeAll(reenterScreen);
      clearok(curscr, TRUE);
    }
    const std::optional<WindowSize> size = kernelWindowSize();
    if (!size && !continued) return;
    if (size) display.resize(*size);
    display.checkSize(model);
  }

  // Waits for input, a resize or the decoder's deadline; decoded keys go to `keys`.
  void waitForKeys(const ScreenModel& model) {
    std::vector<KeyEvent> decoded;
    const TerminalInput::Wake wake = input.wait(decoded);
    if (wake.any()) onWake(wake.continued, model);
    admit(decoded);
  }

  // Keys typed while the size message shows would change what the user cannot
  // see; they are dropped with the bell, all but Escape, which still ends the
  // program, and Ctrl+L, which repaints the message.
  void admit(const std::vector<KeyEvent>& decoded) {
    if (!display.showsSizeMessage()) {
      keys.insert(keys.end(), decoded.begin(), decoded.end());
      return;
    }
    for (const KeyEvent& key : decoded) {
      if (key == kEscapeKey) quitting = true;
      if (key == kSuspendKey) {
        stopAsSigtstpDoes();
      } else if (key == kRepaintKey) {
        display.repaintSizeMessage();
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
    input.close();
  }
};

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {}

TerminalBackend::~TerminalBackend() { state_->shutDown(); }

void TerminalBackend::open() {
  State& s = *state_;
  const int wakeFd = s.input.openWakePipe();
  saveTerminalModes(STDIN_FILENO);
  // Our handlers go in first: ncurses then leaves these signals alone.
  installTerminalSignals(wakeFd);
  // ncurses takes LINES and COLUMNS over the window's own size; they are set
  // here to the size found, kept within what ncurses can hold.
  const WindowSize found = windowSize();
  s.display.setSize(found);
  const WindowSize told = cursesSize(found);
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
    throw std::runtime_error("the terminal type '" + term +
                             "' is not known here (TERM names it); on Debian, the package ncurses-term " +
                             "holds many more terminal types");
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
  s.display.setUp(localeIsUtf8());
  s.input.decoder() = KeyDecoder(escapeDelay(std::getenv("ESCDELAY")));
  addTerminfoKeys(s.input.decoder(), [](const char* capability) { return terminfoString(capability); });

  const std::string leaveAlternate = terminfoString("rmcup");
  s.alternateScreen = !leaveAlternate.empty();
  setTerminalResetString(kPasteModeOff +
                         withoutPadding(leaveAlternate + terminfoString("cnorm") + terminfoString("sgr0")));
  s.reenterScreen = withoutPadding(terminfoString("smcup") + terminfoString("civis")) + kPasteModeOn;
  writeAll(kPasteModeOn);
}

KeyEvent TerminalBackend::nextKey(const ScreenModel& screen) {
  State& s = *state_;
  if (!s.display.sizeChecked()) s.display.checkSize(screen);
  s.display.present(screen);
  for (;;) {
    while (s.keys.empty() && !s.quitting) {
      s.waitForKeys(screen);
      s.display.present(screen);  // after a resize back to a usable size
    }
    if (s.quitting) return kEscapeKey;
    KeyEvent key = std::move(s.keys.front());
    s.keys.pop_front();
    // The continue that ends the stop repaints the screen; the key itself is no
    // key of the calculator's.
    if (key == kSuspendKey) {
      stopAsSigtstpDoes();
      continue;
    }
    if (key == kRepaintKey) s.display.repaint(screen);
    return key;
  }
}

int TerminalBackend::rows() const { return state_->display.windowRows(); }

void TerminalBackend::beep() {
  if (state_->open) ::beep();
}

// Nothing of the screen changes, so ncurses has nothing buffered to send first
// and the cursor it remembers stays true.
void TerminalBackend::copyToClipboard(std::string_view text) {
  if (state_->open) writeAll(clipboardSequence(text, insideGnuScreen()));
}

void TerminalBackend::close(const ScreenModel& screen) {
  State& s = *state_;
  const bool wasOpen = s.open;
  const bool utf8 = s.display.utf8();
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
