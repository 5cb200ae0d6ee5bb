// morvante.exe's entry point: the command line, the console check, then the
// calculator on the Windows console.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "terminal/terminal_printable.hpp"
#include "control/program.hpp"
#include "programs/standard_output.hpp"
#include "programs/start_command.hpp"
#include "programs/state_store.hpp"
#include "programs/version_text.hpp"
#include "windows/console_backend.hpp"

namespace {

// What a message may carry of text from outside: nothing the console acts on.
std::string shown(std::string_view text) { return morvante::printable(text, morvante::localeIsUtf8()); }

constexpr const char* kUsage =
    "Usage: morvante [-k | --keep] | -h | --help | -V | --version\n"
    "\n"
    "MORVANTE is a keyboard-driven RPN scientific calculator for a console window\n"
    "of at least 80 columns by 24 rows. Inside, H shows the keys and Escape quits.\n"
    "F1-F8 apply the functions; Alt+1 to Alt+8 do the same. u takes back the last\n"
    "key that changed the calculator, U does it again, and y copies X to the\n"
    "clipboard.\n"
    "\n"
    "  -k, --keep     start from the stack, last X, storage register, FIX, angle\n"
    "                 mode and bar the last --keep run left, and keep them for the\n"
    "                 next, in %LOCALAPPDATA%\\morvante\\state\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The manual: README.txt beside morvante.exe\n";
constexpr const char* kShortUsage = "Usage: morvante [-k | --keep] | -h | --help | -V | --version\n";

// GetConsoleMode succeeds only on a console handle, so its result is the test and the mode itself
// is dropped. A stream redirected to a file or pipe, or one with no handle at all, gives false.
bool isConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

// Exit status: 2 for arguments it does not take, 1 when a standard stream is no console or an
// exception ends the run, otherwise what runProgram or finishStandardOutput returns. Arguments are
// settled before the console checks, so --help and --version still work with their output sent to
// a file or pipe.
int main(int argc, char** argv) {
  bool keep = false;
  if (argc == 2 && (std::string_view(argv[1]) == "-k" || std::string_view(argv[1]) == "--keep")) {
    keep = true;
  } else if (argc > 1) {
    const std::string_view arg = argv[1];
    const bool help = arg == "-h" || arg == "--help";
    const bool version = arg == "-V" || arg == "--version";
    if (argc == 2 && help) {
      std::fputs(kUsage, stdout);
      return morvante::finishStandardOutput("morvante", 0);
    }
    if (argc == 2 && version) {
      std::fputs(morvante::versionText("morvante").c_str(), stdout);
      return morvante::finishStandardOutput("morvante", 0);
    }
    // A known option gets this far only with something after it, since alone it was dealt with
    // above; argv[2] therefore exists whenever it is read. "morvante -k foo" blames foo, the
    // second argument, while "morvante foo -k" blames foo as the first.
    const bool keepArg = arg == "-k" || arg == "--keep";
    std::fprintf(stderr, "morvante: unexpected argument '%s'\n%s",
                 shown(help || version || keepArg ? argv[2] : argv[1]).c_str(), kShortUsage);
    return 2;
  }
  if (!isConsole(STD_INPUT_HANDLE)) {
    std::fputs("morvante: standard input is not a console; run it in a console window\n", stderr);
    return 1;
  }
  // Drawn into a file or a pipe, the screen would be lost and the keys typed blind.
  if (!isConsole(STD_OUTPUT_HANDLE)) {
    std::fputs("morvante: standard output is not a console; MORVANTE draws on one, run it there\n", stderr);
    return 1;
  }
  // Declared outside the try block, so that the catch handler can still report the store's
  // messages. It stays empty without --keep, and then tellStore prints nothing and runProgram gets
  // default KeepOptions.
  std::optional<morvante::StateStore> store;
  if (keep) store.emplace(morvante::defaultStatePath(), true);
  // Said after the closing notice, where the full screen no longer hides it.
  auto tellStore = [&store] {
    if (store)
      for (const std::string& line : store->messages()) std::fprintf(stderr, "%s\n", shown(line).c_str());
  };
  // The console holds on to the backend, so it is declared second and destroyed first. When an
  // exception leaves this block, both are gone before the handler prints to stderr.
  try {
    morvante::WindowsConsoleBackend backend;
    morvante::Console console(backend);
    // The command handed to runProgram carries " --keep" exactly when this run was started with
    // it.
    const int status =
        morvante::runProgram(console, morvante::startCommand(morvante::currentStartPlace()) + (keep ? " --keep" : ""),
                             store ? store->options() : morvante::KeepOptions{});
    tellStore();
    return status;
  } catch (const std::exception& e) {
    tellStore();
    std::fprintf(stderr, "morvante: %s\n", e.what());  // outside text in it is escaped already
    return 1;
  }
}
