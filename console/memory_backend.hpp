// The in-memory console backend: keys come from a list, nothing is shown. Used by
// the replay tool, the tests and the benchmarks.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace morvante {

// Thrown when the program waits for a key and none is left: it ends a replay.
// Not a fault: it passes the error trap untouched.
class InputExhausted : public std::exception {
 public:
  const char* what() const noexcept override { return "no key left"; }
};

class MemoryBackend : public ConsoleBackend {
 public:
  MemoryBackend() = default;
  explicit MemoryBackend(std::vector<KeyEvent> keys, int rows = kRows)
      : keys_(keys.begin(), keys.end()), rows_(rows) {}
  // Keys asked for one at a time, when the program wants them: none ends the
  // keys. A script of any length then costs no more memory than a short one.
  using KeySource = std::function<std::optional<KeyEvent>()>;
  explicit MemoryBackend(KeySource source, int rows = kRows) : source_(std::move(source)), rows_(rows) {}

  void push(KeyEvent key) { keys_.push_back(std::move(key)); }
  KeyEvent nextKey(const ScreenModel& screen) override;
  void close(const ScreenModel&) override { closed_ = true; }
  bool closed() const { return closed_; }
  std::size_t keysLeft() const { return keys_.size(); }
  int rows() const override { return rows_; }
  void copyToClipboard(std::string_view text) override { copied_.emplace_back(text); }
  // Every text put on the clipboard, oldest first.
  const std::vector<std::string>& copied() const { return copied_; }

 private:
  std::vector<std::string> copied_;
  std::deque<KeyEvent> keys_;
  KeySource source_;
  bool closed_ = false;
  int rows_ = kRows;
};

}  // namespace morvante
