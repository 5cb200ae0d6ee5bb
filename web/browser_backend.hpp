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
#include <functional>
#include <string_view>

#include "console/console.hpp"

namespace morvante {

// Thrown from the key wait when the page starts the calculator afresh. Not a
// fault: it passes the error trap and ends the run.
class PageRestart : public std::exception {
 public:
  const char* what() const noexcept override { return "started again"; }
};

class BrowserBackend : public ConsoleBackend {
 public:
  // Taken before any key the page still holds for the program.
  void queue(KeyEvent key) { keys_.push_back(std::move(key)); }
  // The next wait throws PageRestart, the keys not yet taken are dropped.
  void requestRestart();
  // Run each time the program is about to wait with no key queued: the moment
  // the page can next act (or be closed), so the one at which what the page
  // keeps must match what it shows.
  void beforeEachWait(std::function<void()> call) { beforeWait_ = std::move(call); }

  void barRow(int row) override { barRow_ = row; }
  KeyEvent nextKey(const ScreenModel& screen) override;
  void beep() override;
  void copyToClipboard(std::string_view text) override;
  void close(const ScreenModel& screen) override;

  bool closed() const { return closed_; }
  // After the closing notice: returns when the page asks for a new run.
  void waitForRestart();

 private:
  std::deque<KeyEvent> keys_;
  std::function<void()> beforeWait_;
  bool restart_ = false;
  bool closed_ = false;
  int barRow_ = kNoBar;
};

// Hands the screen to the page to draw: each cell's Unicode character and
// colours, and the bar's function row (kNoBar without the panel), from which the
// page names its function buttons and reads taps on the panel.
void showScreen(const ScreenModel& screen, int barRow);

}  // namespace morvante
