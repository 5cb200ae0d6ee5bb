// morvante.exe's entry point: the command line, the console check, then the
// calculator on the Windows console.
#include <windows.h>

#include <cstdio>

#include "programs/program_run.hpp"
#include "windows/console_backend.hpp"

namespace {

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

bool isConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const morvante::CommandLine line = morvante::readCommandLine(argc, argv, kUsage);
  if (line.exitStatus) return *line.exitStatus;
  if (!isConsole(STD_INPUT_HANDLE)) {
    std::fputs("morvante: standard input is not a console; run it in a console window\n", stderr);
    return 1;
  }
  // Drawn into a file or a pipe, the screen would be lost and the keys typed blind.
  if (!isConsole(STD_OUTPUT_HANDLE)) {
    std::fputs("morvante: standard output is not a console; MORVANTE draws on one, run it there\n", stderr);
    return 1;
  }
  morvante::WindowsConsoleBackend backend;
  return morvante::runOnConsole(backend, line.keep);
}
