// The console's restore and the process-wide handlers that run it. A control
// event's handler runs on a thread of its own, so the restore is made to run
// once whichever thread gets there first.
#include "windows/console_restore.hpp"

#include <csignal>

namespace morvante {
namespace {

// Records the user's console, puts it back once, and hooks the control events, unhandled
// exceptions and aborts that can end the process early. A snapshot comes first and a
// ConsoleRestorer is built from it; installing publishes that restorer through an atomic pointer,
// where the handlers find it. The pointer does not own it, so the restorer must live until the
// handlers are uninstalled.
std::atomic<ConsoleRestorer*> installed{nullptr};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;

void restoreInstalled() {
  if (ConsoleRestorer* restorer = installed.load()) restorer->restore();
}

BOOL WINAPI controlHandler(DWORD event) { return onConsoleControl(event); }

LONG WINAPI exceptionFilter(EXCEPTION_POINTERS* exception) { return onUnhandledException(exception); }

void onAbort(int signal) {
  restoreInstalled();
  // The former handler goes back before the signal is raised again, so the abort then takes its
  // earlier course.
  std::signal(signal, previousAbort);
  std::raise(signal);
}

}  // namespace

bool ConsoleRestorer::snapshot(ConsoleApi& api, HANDLE input, HANDLE output, ConsoleSnapshot& out) {
  out = ConsoleSnapshot{};
  out.input = input;
  out.output = output;
  // getMode fails on a handle that is no console, such as a redirected file, and open then throws
  // NotAConsole.
  if (!api.getMode(input, out.inputMode) || !api.getMode(output, out.outputMode)) return false;
  out.inputCodePage = api.inputCodePage();
  out.outputCodePage = api.outputCodePage();
  api.getCursor(output, out.cursor);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (api.getBufferInfo(output, info)) {
    out.attributes = info.wAttributes;
    out.cursorPosition = info.dwCursorPosition;
    out.window = info.srWindow;
    // Emptied on failure, so that restore does not write zeroed cells over the user's window.
    if (!api.readRegion(output, out.windowCells, out.window)) out.windowCells.clear();
  }
  return true;
}

void ConsoleRestorer::restore() {
  if (done_.exchange(true)) return;
  // The user's buffer first: it shows again as it was, whatever our own held.
  api_.setActiveBuffer(saved_.output);
  if (!saved_.windowCells.empty()) api_.writeRegion(saved_.output, saved_.windowCells, saved_.window);
  // When no separate buffer could be made, the program's buffer is the user's own and must stay
  // open.
  if (programBuffer_ != INVALID_HANDLE_VALUE && programBuffer_ != saved_.output) api_.closeBuffer(programBuffer_);
  api_.setMode(saved_.input, saved_.inputMode);
  api_.setMode(saved_.output, saved_.outputMode);
  api_.setInputCodePage(saved_.inputCodePage);
  api_.setOutputCodePage(saved_.outputCodePage);
  api_.setCursor(saved_.output, saved_.cursor);
  api_.setAttribute(saved_.output, saved_.attributes);
  api_.setCursorPosition(saved_.output, saved_.cursorPosition);
}

BOOL onConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      restoreInstalled();
      break;
    default:
      break;
  }
  // FALSE hands the event on to the next handler, by default the one that ends the process.
  return FALSE;
}

LONG onUnhandledException(EXCEPTION_POINTERS* exception) {
  restoreInstalled();
  return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void installConsoleExitHandlers(ConsoleRestorer& restorer) {
  // Published before the hooks, so that none of them can run and find no restorer.
  installed.store(&restorer);
  SetConsoleCtrlHandler(controlHandler, TRUE);
  previousFilter = SetUnhandledExceptionFilter(exceptionFilter);
  previousAbort = std::signal(SIGABRT, onAbort);
  if (previousAbort == SIG_ERR) previousAbort = SIG_DFL;
}

void uninstallConsoleExitHandlers() {
  SetConsoleCtrlHandler(controlHandler, FALSE);
  SetUnhandledExceptionFilter(previousFilter);
  std::signal(SIGABRT, previousAbort);
  previousFilter = nullptr;
  installed.store(nullptr);
}

}  // namespace morvante
