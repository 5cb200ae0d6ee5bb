// Keys from a list for the replay tool and the tests.
#include "console/memory_backend.hpp"

namespace morvante {

KeyText MemoryBackend::nextKey(const ScreenModel&) {
  if (keys_.empty() && source_) {
    if (std::optional<KeyText> key = source_()) return std::move(*key);
  }
  if (keys_.empty()) throw InputExhausted{};
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace morvante
