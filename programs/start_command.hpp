// What a user types to start the program again: its name when the shell would
// find this very binary on PATH, otherwise the path of the binary itself.
#pragma once

#include <string>

namespace morvante {

// Where a running binary stands, as the shell that started it sees things.
struct StartPlace {
  std::string executable;  // the running binary; empty when it cannot be known
  std::string searchPath;  // the value of PATH
  std::string workingDir;  // the directory the shell is left in
};

// kProgramName when the first executable kProgramName on searchPath is the running
// binary; otherwise its path, relative to workingDir or absolute, whichever is
// shorter, quoted for the shell when it holds a character the shell would take
// apart.
std::string startCommand(const StartPlace& place);

// The running process's place: /proc/self/exe, PATH and the working directory.
StartPlace currentStartPlace();

}  // namespace morvante
