// Reading a key script a piece at a time.
#include "replay/script_stream.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvante {

// A piece small enough that the keys it holds cost little, large enough that
// reading costs nothing beside running the keys.
constexpr std::size_t kPiece = 4096;

bool ScriptStream::fill() {
  keys_.clear();
  taken_ = 0;
  while (keys_.empty() && !ended_ && !error_) {
    char piece[kPiece];
    const ssize_t n = read(fd_, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = std::string("cannot read the script: ") + std::strerror(errno);
    } else if (n == 0) {
      ended_ = true;
      if (!reader_.finish()) error_ = reader_.error();
    } else if (!reader_.feed(std::string_view(piece, static_cast<std::size_t>(n)), keys_)) {
      error_ = reader_.error();
      keys_.clear();  // nothing of a script that is not valid is run
    }
  }
  return !keys_.empty();
}

std::optional<KeyText> ScriptStream::next() {
  if (taken_ == keys_.size() && !fill()) return std::nullopt;
  return std::move(keys_[taken_++]);
}

void ScriptStream::drain() {
  while (fill()) {
  }
}

}  // namespace morvante
