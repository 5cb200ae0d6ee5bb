// The program's entry point: the command line, the terminal check, then the
// calculator on the terminal.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/terminal_backend.hpp"
#include "console/terminal_printable.hpp"
#include "control/program.hpp"
#include "control/start_command.hpp"
#include "control/version_text.hpp"

namespace {

// What a message may carry of text from outside: nothing the terminal acts on.
std::string shown(std::string_view text) { return morvante::printable(text, morvante::localeIsUtf8()); }

constexpr const char* kUsage =
    "Usage: morvante [-h | --help | -V | --version]\n"
    "\n"
    "MORVANTE is a keyboard-driven RPN scientific calculator for a text terminal\n"
    "of at least 80 columns by 24 rows. Start it without arguments; inside, H shows\n"
    "the keys and Escape quits. F1-F8 apply the functions; where the terminal keeps\n"
    "the F-keys for itself, Alt+1 to Alt+8 do the same. Ctrl+Z suspends it.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The manual: man morvante\n";

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // only the character set matters: the glyphs
  if (argc > 1) {
    const std::string_view arg = argv[1];
    const bool help = arg == "-h" || arg == "--help";
    const bool version = arg == "-V" || arg == "--version";
    if (argc == 2 && help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && version) {
      std::fputs(morvante::versionText("morvante").c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "morvante: unexpected argument '%s'\nUsage: morvante [-h | --help | -V | --version]\n",
                 shown(help || version ? argv[2] : argv[1]).c_str());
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
  try {
    morvante::TerminalBackend backend;
    morvante::Console console(backend);
    return morvante::runProgram(console, morvante::startCommand(morvante::currentStartPlace()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvante: %s\n", e.what());  // outside text in it is escaped already
    return 1;
  }
}
