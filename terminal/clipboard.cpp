// The clipboard sequence and its base64.
#include "terminal/clipboard.hpp"

#include <cstdint>
#include <cstdlib>

namespace morvante {

std::string base64(std::string_view bytes) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 digits, the exact final size.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    // Missing bytes count as zero, keeping the shifts below the same: "M" gives 0x4D0000, digits
    // 19 and 16, so "TQ==". The cast stops bytes from 0x80 up sign-extending over earlier ones.
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // Three bytes make four digits; a short last group is padded with "=".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::string clipboardSequence(std::string_view text, bool insideGnuScreen) {
  // Base64 holds no control bytes, so nothing in the text can end the sequence early.
  const std::string osc = "\033]52;c;" + base64(text) + "\007";
  return insideGnuScreen ? "\033P" + osc + "\033\\" : osc;
}

bool insideGnuScreen() { return std::getenv("STY") != nullptr && std::getenv("TMUX") == nullptr; }

}  // namespace morvante
