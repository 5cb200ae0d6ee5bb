// The program's entry point: the command line, the terminal check, then the
// calculator on the terminal.
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "programs/program_run.hpp"
#include "terminal/terminal_backend.hpp"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // only the character set matters: the glyphs
  const morvante::CommandLine line = morvante::readCommandLine(argc, argv, kUsage);
  if (line.exitStatus) return *line.exitStatus;
  if (!isatty(STDIN_FILENO)) {
    std::fputs("morvante: standard input is not a terminal; run it in a terminal\n", stderr);
    return 1;
  }
  // Drawn into a file or a pipe, the screen would be lost and the keys typed blind.
  if (!isatty(STDOUT_FILENO)) {
    std::fputs("morvante: standard output is not a terminal; MORVANTE draws on one, run it there\n", stderr);
    return 1;
  }
  morvante::TerminalBackend backend;
  return morvante::runOnConsole(backend, line.keep);
}
