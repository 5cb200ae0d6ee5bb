// Keys from a list for the replay tool and the tests.
#include "console/memory_backend.hpp"

namespace morvante {

KeyEvent MemoryBackend::nextKey(const ScreenModel&) {
  if (keys_.empty() && source_) {
    if (std::optional<KeyEvent> key = source_()) return std::move(*key);
  }
  if (keys_.empty()) throw InputExhausted{};
  KeyEvent key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace morvante
