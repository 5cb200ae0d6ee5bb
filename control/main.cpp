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
#include "control/standard_output.hpp"
#include "control/start_command.hpp"
#include "control/version_text.hpp"

namespace {

// What a message may carry of text from outside: nothing the terminal acts on.
std::string shown(std::string_view text) { return morvante::printable(text, morvante::localeIsUtf8()); }

constexpr const char* kUsage =
    "Usage: morvante [--help | --version]\n"
    "\n"
    "MORVANTE is a keyboard-driven RPN scientific calculator for a text terminal\n"
    "of at least 80 columns by 25 rows. Start it without arguments; inside, H shows\n"
    "the keys and Escape quits.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // only the character set matters: the glyphs
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::fputs(kUsage, stdout);
      return morvante::finishStandardOutput("morvante", 0);
    }
    if (argc == 2 && arg == "--version") {
      std::fputs(morvante::versionText("morvante").c_str(), stdout);
      return morvante::finishStandardOutput("morvante", 0);
    }
    const bool firstKnown = arg == "--help" || arg == "--version";
    std::fprintf(stderr, "morvante: unexpected argument '%s'\nUsage: morvante [--help | --version]\n",
                 shown(firstKnown ? argv[2] : argv[1]).c_str());
    return 2;
  }
  if (!isatty(STDIN_FILENO)) {
    std::fputs("morvante: standard input is not a terminal; run it in a terminal\n", stderr);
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
