// What the calculator's entry points share on every platform: the command
// line, and a run on a console with its --keep store, whose lines come after
// the closing notice.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.hpp"

namespace morvante {

struct CommandLine {
  bool keep = false;
  // Set when the program ends without running: after --help or --version
  // (their text written) or a bad argument (the short usage on standard error).
  std::optional<int> exitStatus;
};

// -k/--keep, -h/--help with `usage`, -V/--version; anything else is refused.
CommandLine readCommandLine(int argc, char** argv, std::string_view usage);

// Runs the calculator on `backend` until it ends, the closing notice naming
// the start command of this process; a fault that keeps the console from
// opening is one line on standard error and status 1.
int runOnConsole(ConsoleBackend& backend, bool keep);

}  // namespace morvante
