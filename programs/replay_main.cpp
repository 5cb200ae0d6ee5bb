// morvante-replay: runs the calculator on the in-memory console with a key script
// from standard input and prints the screen as the keys leave it.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "programs/standard_output.hpp"
#include "programs/state_store.hpp"
#include "programs/version_text.hpp"
#include "replay/key_script.hpp"
#include "replay/screen_dump.hpp"
#include "replay/script_stream.hpp"
#include "terminal/terminal_printable.hpp"

namespace {

constexpr const char* kProgram = "morvante-replay";

// Outside text (an argument, a state path) as messages show it: its controls
// escaped, UTF-8 kept where the locale is UTF-8. The locale is asked once and
// put back, so that nothing else the tool prints depends on it.
std::string shown(std::string_view text) {
  static const bool utf8 = [] {
    std::setlocale(LC_CTYPE, "");
    const bool isUtf8 = morvante::localeIsUtf8();
    std::setlocale(LC_CTYPE, "C");
    return isUtf8;
  }();
  return morvante::printable(text, utf8);
}

constexpr std::string_view kUsage =
    "Usage: morvante-replay [--colours] [--rows 24|25] [--keep[=FILE]] < SCRIPT\n"
    "       morvante-replay -h | --help | -V | --version\n"
    "Runs MORVANTE on an in-memory screen with the keys of SCRIPT and prints the\n"
    "screen when the keys run out or the program ends: 25 lines of 80 characters,\n"
    "with --colours (or --colors) 25 lines of 160 hex digits (foreground, background\n"
    "per cell), then \"cursor R,C beeps N ended yes|no\". --rows 24 shows the screen\n"
    "as a window of 80x24 does, one row left out (25 is the default).\n"
    "--keep starts from the state a --keep run left and keeps its own, in FILE or\n"
    "in $XDG_STATE_HOME/morvante/state (~/.local/state/morvante/state), as\n"
    "morvante --keep does.\n"
    "\n"
    "SCRIPT: characters from space to ~ type themselves; line ends are ignored;\n"
    "named keys: <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End>\n"
    "<PgUp> <PgDn> <Ins> <Del> <F1>..<F12> <Alt-a>..<Alt-z> <Ctrl-a>..<Ctrl-z>\n"
    "<lt> (for <), <code N> (N 1-255), <ext N> (extended key 0,N);\n"
    "<paste>...</paste> pastes the characters and ordinary keys between as one paste.\n";

}  // namespace

int main(int argc, char** argv) {
  morvante::ignoreClosedPipeSignal();
  bool colours = false;
  int rows = morvante::kRows;
  std::optional<std::string> statePath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--colours" || arg == "--colors") {
      colours = true;
    } else if (arg == "--keep") {
      statePath = "";
    } else if (arg.starts_with("--keep=") && arg.size() > 7) {
      statePath = std::string(arg.substr(7));
    } else if (arg == "--rows") {
      const std::string_view value = i + 1 < argc ? argv[++i] : "";
      if (value != "24" && value != "25") {
        std::cerr << "morvante-replay: --rows takes 24 or 25\n" << kUsage;
        return 2;
      }
      rows = value == "24" ? 24 : 25;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return morvante::finishStandardOutput(kProgram, 0);
    } else if (arg == "-V" || arg == "--version") {
      std::cout << morvante::versionText(kProgram);
      return morvante::finishStandardOutput(kProgram, 0);
    } else {
      std::cerr << "morvante-replay: unknown argument '" << shown(arg) << "'\n" << kUsage;
      return 2;
    }
  }

  // A state kept from a script that turns out bad would be the work of keys
  // the tool refuses: with --keep the script is checked to its end before the
  // state file is touched or a key runs.
  int scriptFd = STDIN_FILENO;
  if (statePath) {
    const morvante::CheckedScript checked = morvante::checkScript(STDIN_FILENO);
    if (checked.error) {
      std::cerr << kProgram << ": " << *checked.error << "; nothing is kept\n";
      return 2;
    }
    scriptFd = checked.fd;
  }
  std::optional<morvante::StateStore> store;
  if (statePath) {
    const bool given = !statePath->empty();
    store.emplace(given ? *statePath : morvante::defaultStatePath(), !given);
  }
  // Keys are read as the program asks for them; a fault in the script ends the
  // replay where it shows, with no screen.
  morvante::ScriptStream script(scriptFd);
  morvante::MemoryBackend backend([&script] { return script.next(); }, rows);
  morvante::Console console(backend);
  try {
    // The installed name, wherever the tool runs: a replay's screen is the same
    // on every machine.
    morvante::runProgram(console, morvante::kProgramName, store ? store->options() : morvante::KeepOptions{});
  } catch (const morvante::InputExhausted&) {
    // The keys ran out while the program waited: the screen is the result.
  }
  if (store)
    for (const std::string& line : store->messages()) std::cerr << shown(line) << "\n";
  // Keys after the exit are not run, but must be keys all the same.
  script.drain();
  if (script.error()) {
    std::cerr << kProgram << ": " << *script.error() << "\n";
    return 2;
  }

  const morvante::ScreenModel& screen = console.screen();
  std::cout << morvante::screenText(screen, console.rows());
  if (colours) std::cout << morvante::screenColours(screen, console.rows());
  std::cout << morvante::statusLine(screen, console.beeps(), backend.closed(), console.rows());
  return morvante::finishStandardOutput(kProgram, 0);
}
