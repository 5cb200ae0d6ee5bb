// Terminfo strings and whole writes to the terminal.
#include "terminal/terminal_output.hpp"

#include <curses.h>
#include <term.h>

#include <unistd.h>

#include <cerrno>

#include "terminal/terminal_restore.hpp"

#undef lines
#undef columns

namespace morvante {

std::string terminfoString(const char* capability) {
  const char* s = tigetstr(const_cast<char*>(capability));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

std::string withParameters(const std::string& capability, long a, long b) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), a, b);
  return s == nullptr ? std::string() : withoutPadding(s);
}

void writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace morvante
