// Reading ESCDELAY.
#include "terminal/escape_delay.hpp"

#include <string_view>

namespace morvante {

KeyDecoder::Millis escapeDelay(const char* value) {
  if (value == nullptr) return KeyDecoder::kEscapeTimeout;
  const std::string_view text = value;
  // Five digits hold every accepted value; more could only overflow on the way.
  if (text.empty() || text.size() > 5) return KeyDecoder::kEscapeTimeout;
  KeyDecoder::Millis ms = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return KeyDecoder::kEscapeTimeout;
    ms = ms * 10 + (c - '0');
  }
  return ms <= kMaxEscapeDelay ? ms : KeyDecoder::kEscapeTimeout;
}

}  // namespace morvante
