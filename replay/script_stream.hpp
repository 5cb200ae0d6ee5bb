// A key script read from a file descriptor as a stream: keys come as the program
// asks for them, so a script of any length runs in the memory a short one takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/key.hpp"
#include "replay/key_script.hpp"

namespace morvante {

class ScriptStream {
 public:
  explicit ScriptStream(int fd) : fd_(fd) {}

  // The next key; none at the end of the script, or where it is found not valid
  // or cannot be read, which error() then names.
  std::optional<KeyEvent> next();
  // Reads the rest of the script, keys unused, only to find a fault in it.
  void drain();
  const std::optional<std::string>& error() const { return error_; }

 private:
  bool fill();

  int fd_;
  KeyScriptReader reader_;
  std::vector<KeyEvent> keys_;
  std::size_t taken_ = 0;
  bool ended_ = false;
  std::optional<std::string> error_;
};

// A whole script read from fd and checked before any of it runs: a copy to run
// it from (an unnamed temporary file, so that a script of any length costs no
// memory), or what is wrong with it.
struct CheckedScript {
  int fd = -1;
  std::optional<std::string> error;
};
CheckedScript checkScript(int fd);

}  // namespace morvante
