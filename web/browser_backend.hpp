// The browser console backend: keys the page queues, the screen handed to the
// page to draw, and the wait for a key as a suspension of the whole program.
//
// The program's main loop blocks on the key wait inside its one fault trap, as it
// does on the terminal. In the browser the wait is an ASYNCIFY suspension: the
// wasm stack is saved, control returns to the page's event loop, and the program
// resumes exactly where it waited once the page has a key. That keeps control/,
// engine/, screen/, numtext/ and arith/ as they are; a step-per-key loop would
// have turned every wait in them (the error box's, the help page's) inside out.
// Emscripten's invoke_* wrappers, through which calls inside a try block go with
// -fexceptions, suspend and resume cleanly, so a fault still reaches the trap.
#pragma once

#include <deque>
#include <exception>
#include <string_view>

#include "console/console.hpp"

namespace morvante {

// Thrown from the key wait when the page starts the calculator afresh. Not a
// fault: it passes the error trap and ends the session.
class SessionRestart : public std::exception {
 public:
  const char* what() const noexcept override { return "started again"; }
};

class BrowserBackend : public ConsoleBackend {
 public:
  // Taken before any key the page still holds for the program.
  void queue(KeyText key) { keys_.push_back(std::move(key)); }
  // The next wait throws SessionRestart, the keys not yet taken are dropped.
  void requestRestart();

  KeyText nextKey(const ScreenModel& screen) override;
  void beep() override;
  void copyToClipboard(std::string_view text) override;
  void close(const ScreenModel& screen) override;

  bool closed() const { return closed_; }
  // After the closing notice: returns when the page asks for a new session.
  void waitForRestart();

 private:
  std::deque<KeyText> keys_;
  bool restart_ = false;
  bool closed_ = false;
};

// Hands the screen to the page to draw: each cell's Unicode character and colours.
void showScreen(const ScreenModel& screen);

}  // namespace morvante
