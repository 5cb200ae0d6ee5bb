// The program's entry point: the command line, the terminal check, then the
// calculator on the terminal.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "terminal/terminal_backend.hpp"
#include "terminal/terminal_printable.hpp"
#include "control/program.hpp"
#include "programs/standard_output.hpp"
#include "programs/start_command.hpp"
#include "programs/state_store.hpp"
#include "programs/version_text.hpp"

namespace {

// What a message may carry of text from outside: nothing the terminal acts on.
std::string shown(std::string_view text) { return morvante::printable(text, morvante::localeIsUtf8()); }

constexpr const char* kUsage =
    "Usage: morvante [-k | --keep] | -h | --help | -V | --version\n"
    "\n"
    "MORVANTE is a keyboard-driven RPN scientific calculator for a text terminal\n"
    "of at least 80 columns by 24 rows. Inside, H shows the keys and Escape quits.\n"
    "F1-F8 apply the functions; where the terminal keeps the F-keys for itself,\n"
    "Alt+1 to Alt+8 do the same. Ctrl+Z suspends it. u takes back the last key\n"
    "that changed the calculator, U does it again, and y copies X to the clipboard\n"
    "(through the terminal, where it allows that).\n"
    "\n"
    "  -k, --keep     start from the stack, last X, storage register, FIX, angle\n"
    "                 mode and bar the last --keep run left, and keep them for the\n"
    "                 next, in $XDG_STATE_HOME/morvante/state\n"
    "                 (~/.local/state/morvante/state)\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The manual: man morvante\n";
constexpr const char* kShortUsage = "Usage: morvante [-k | --keep] | -h | --help | -V | --version\n";

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // only the character set matters: the glyphs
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
    const bool keepArg = arg == "-k" || arg == "--keep";
    std::fprintf(stderr, "morvante: unexpected argument '%s'\n%s",
                 shown(help || version || keepArg ? argv[2] : argv[1]).c_str(), kShortUsage);
    return 2;
  }
  if (!isatty(STDIN_FILENO)) {
    std::fputs("morvante: standard input is not a terminal; run it in a terminal\n", stderr);
    return 1;
  }
  // Drawn into a file or a pipe, the screen would be lost and the keys typed blind.
  if (!isatty(STDOUT_FILENO)) {
    std::fputs("morvante: standard output is not a terminal; MORVANTE draws on one, run it there\n", stderr);
    return 1;
  }
  std::optional<morvante::StateStore> store;
  if (keep) store.emplace(morvante::defaultStatePath(), true);
  // Said after the closing notice, where the full screen no longer hides it.
  auto tellStore = [&store] {
    if (store)
      for (const std::string& line : store->messages()) std::fprintf(stderr, "%s\n", shown(line).c_str());
  };
  try {
    morvante::TerminalBackend backend;
    morvante::Console console(backend);
    const int status = morvante::runProgram(console, morvante::startCommand(morvante::currentStartPlace()) + (keep ? " --keep" : ""),
                                            store ? store->options() : morvante::KeepOptions{});
    tellStore();
    return status;
  } catch (const std::exception& e) {
    tellStore();
    std::fprintf(stderr, "morvante: %s\n", e.what());  // outside text in it is escaped already
    return 1;
  }
}
