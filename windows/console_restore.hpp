// Putting the console back as the program found it, however the program ends:
// the input and output modes, both code pages, the cursor, the colours, and
// the screen buffer that was showing (the program draws in one of its own).
// A normal exit restores it through the backend; Ctrl+C and Ctrl+Break sent to
// the process, a closed window, a logoff or shutdown, an unhandled exception
// and an abort restore it through the handlers installed here.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "windows/console_api.hpp"

namespace morvante {

struct ConsoleSnapshot {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;  // the buffer that was showing
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
  COORD cursorPosition{};
  // What the window showed: written back once the buffer shows again, since
  // a console that does not repaint on the switch (Wine's on a terminal) would
  // otherwise go on showing the program's last screen.
  SMALL_RECT window{};
  std::vector<CHAR_INFO> windowCells;
};

class ConsoleRestorer {
 public:
  ConsoleRestorer(ConsoleApi& api, const ConsoleSnapshot& saved) : api_(api), saved_(saved) {}
  // The console as it is now on these handles; false when either is no console.
  static bool snapshot(ConsoleApi& api, HANDLE input, HANDLE output, ConsoleSnapshot& out);

  const ConsoleSnapshot& saved() const { return saved_; }
  // The buffer the program draws in, closed when the console is restored.
  void setProgramBuffer(HANDLE buffer) { programBuffer_ = buffer; }
  // Everything back, once: later calls (the handler after the backend, or the
  // other way round) do nothing.
  void restore();
  bool restored() const { return done_.load(); }

 private:
  ConsoleApi& api_;
  ConsoleSnapshot saved_;
  HANDLE programBuffer_ = INVALID_HANDLE_VALUE;
  std::atomic<bool> done_{false};
};

// The console control events and crashes restore through `restorer` until
// uninstalled; each then lets the system end the process as it would have.
void installConsoleExitHandlers(ConsoleRestorer& restorer);
void uninstallConsoleExitHandlers();

// What the handlers do, apart from the system's registration, for the tests:
// restore, then FALSE, so that the system's own handling ends the process.
BOOL onConsoleControl(DWORD event);
LONG onUnhandledException(EXCEPTION_POINTERS* exception);

}  // namespace morvante
