// Reading a key script a piece at a time.
#include "replay/script_stream.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/write_all.hpp"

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

std::optional<KeyEvent> ScriptStream::next() {
  if (taken_ == keys_.size() && !fill()) return std::nullopt;
  return std::move(keys_[taken_++]);
}

void ScriptStream::drain() {
  while (fill()) {
  }
}

namespace {

// Gone from the folder as soon as it is made: nothing is left behind however the
// program ends.
int unnamedTemporary() {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return -1;
  const int fd = dup(fileno(f));
  std::fclose(f);
  return fd;
}

}  // namespace

CheckedScript checkScript(int fd) {
  CheckedScript out;
  const int copy = unnamedTemporary();
  if (copy < 0) {
    out.error = std::string("cannot make a copy of the script to check it: ") + std::strerror(errno);
    return out;
  }
  KeyScriptReader reader;
  std::vector<KeyEvent> keys;
  for (;;) {
    char piece[kPiece];
    const ssize_t n = read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = std::string("cannot read the script: ") + std::strerror(errno);
      break;
    }
    if (n == 0) {
      if (!reader.finish()) out.error = reader.error();
      break;
    }
    keys.clear();  // only the verdict counts here
    if (!reader.feed(std::string_view(piece, static_cast<std::size_t>(n)), keys)) {
      out.error = reader.error();
      break;
    }
    const auto toCopy = [copy](const char* data, std::size_t size) { return ::write(copy, data, size); };
    if (!writeAll(std::string_view(piece, static_cast<std::size_t>(n)), toCopy)) {
      out.error = std::string("cannot make a copy of the script to check it: ") + std::strerror(errno);
      break;
    }
  }
  if (out.error || lseek(copy, 0, SEEK_SET) != 0) {
    if (!out.error) out.error = std::string("cannot read the copy of the script: ") + std::strerror(errno);
    close(copy);
    return out;
  }
  out.fd = copy;
  return out;
}

}  // namespace morvante
