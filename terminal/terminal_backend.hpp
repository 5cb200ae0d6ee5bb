// The console on a real terminal: ncurses draws the screen model through
// terminfo; keys are read as raw bytes from standard input and decoded by our own
// key decoder.
#pragma once

#include <memory>
#include <stdexcept>

#include "console/console.hpp"

namespace morvante {

// The terminal went away (end of input, or a read error such as a hang-up).
class TerminalGone : public std::runtime_error {
 public:
  TerminalGone() : std::runtime_error("the terminal has gone away") {}
};

class TerminalBackend : public ConsoleBackend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;  // restores the terminal if close() was not reached
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Throws std::runtime_error when the terminal cannot be set up.
  void open() override;
  KeyEvent nextKey(const ScreenModel& screen) override;
  void beep() override;
  // The terminal's clipboard sequence; a terminal without one ignores it.
  void copyToClipboard(std::string_view text) override;
  int rows() const override;
  // Restores the terminal, then writes the screen's text down to its last
  // non-blank row to the normal screen, where it stays.
  void close(const ScreenModel& screen) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvante
