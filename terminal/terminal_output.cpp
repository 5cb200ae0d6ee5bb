// Terminfo strings and whole writes to the terminal.
#include "terminal/terminal_output.hpp"

#include <curses.h>
#include <term.h>

#include <unistd.h>

#include "console/write_all.hpp"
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

// A terminal that takes nothing more has gone; the next read finds that out.
void writeAll(const std::string& bytes) {
  writeAll(bytes, [](const char* data, std::size_t size) { return ::write(STDOUT_FILENO, data, size); });
}

}  // namespace morvante
