// Writing a whole text through a write call that may take only part of it, as a
// terminal or a file does: the one loop the terminal backend and the state
// store both write with.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace morvante {

// `write(data, size)` returns how many bytes it took, or a negative number with
// errno set. A call interrupted by a signal (EINTR) is made again; false at the
// first that fails or takes nothing.
template <typename Write>
bool writeAll(std::string_view text, Write write) {
  std::size_t done = 0;
  while (done < text.size()) {
    const auto n = write(text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace morvante
