// The entry points' command line and run, apart from the console each opens.
#include "programs/program_run.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "control/program.hpp"
#include "programs/standard_output.hpp"
#include "programs/start_command.hpp"
#include "programs/state_store.hpp"
#include "programs/version_text.hpp"
#include "terminal/terminal_printable.hpp"

namespace morvante {
namespace {

// What a message may carry of text from outside: nothing the console acts on.
std::string shown(std::string_view text) { return printable(text, localeIsUtf8()); }

constexpr const char* kShortUsage = "Usage: morvante [-k | --keep] | -h | --help | -V | --version\n";

}  // namespace

CommandLine readCommandLine(int argc, char** argv, std::string_view usage) {
  CommandLine line;
  if (argc == 2 && (std::string_view(argv[1]) == "-k" || std::string_view(argv[1]) == "--keep")) {
    line.keep = true;
  } else if (argc > 1) {
    const std::string_view arg = argv[1];
    const bool help = arg == "-h" || arg == "--help";
    const bool version = arg == "-V" || arg == "--version";
    // Only the text written here; the calculator itself writes to a console.
    if (argc == 2 && (help || version)) ignoreClosedPipeSignal();
    if (argc == 2 && help) {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      line.exitStatus = finishStandardOutput("morvante", 0);
    } else if (argc == 2 && version) {
      std::fputs(versionText("morvante").c_str(), stdout);
      line.exitStatus = finishStandardOutput("morvante", 0);
    } else {
      const bool keepArg = arg == "-k" || arg == "--keep";
      std::fprintf(stderr, "morvante: unexpected argument '%s'\n%s",
                   shown(help || version || keepArg ? argv[2] : argv[1]).c_str(), kShortUsage);
      line.exitStatus = 2;
    }
  }
  return line;
}

int runOnConsole(ConsoleBackend& backend, bool keep) {
  std::optional<StateStore> store;
  if (keep) store.emplace(defaultStatePath(), true);
  // Said after the closing notice, where the full screen no longer hides it.
  auto tellStore = [&store] {
    if (store)
      for (const std::string& line : store->messages()) std::fprintf(stderr, "%s\n", shown(line).c_str());
  };
  try {
    Console console(backend);
    const int status = runProgram(console, startCommand(currentStartPlace()) + (keep ? " --keep" : ""),
                                  store ? store->options() : KeepOptions{});
    tellStore();
    return status;
  } catch (const std::exception& e) {
    tellStore();
    std::fprintf(stderr, "morvante: %s\n", e.what());  // outside text in it is escaped already
    return 1;
  }
}

}  // namespace morvante
