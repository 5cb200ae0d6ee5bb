// Escaping outside text for messages.
#include "terminal/terminal_printable.hpp"

#include <cstdint>

namespace morvante {
namespace {

// The length of the well-formed UTF-8 character at the start of `s`, 0 if there
// is none; `codePoint` receives its value.
std::size_t utf8Length(std::string_view s, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, codePoint = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, codePoint = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, codePoint = lead & 0x07;
  else return 0;
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (codePoint < min || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return 0;
  return length;
}

// C1 controls, and the bidirectional controls, which reorder the text around
// them on the screen: a file name could otherwise show as another.
bool isControl(char32_t c) {
  const bool c1 = c >= 0x80 && c <= 0x9F;
  const bool bidi = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                    (c >= 0x2066 && c <= 0x2069);
  return c1 || bidi;
}

}  // namespace

void appendOctal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

std::string printable(std::string_view text, bool utf8) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += text[i++];
      continue;
    }
    char32_t codePoint = 0;
    const std::size_t length = byte >= 0x80 && utf8 ? utf8Length(text.substr(i), codePoint) : 0;
    if (length > 0 && !isControl(codePoint)) {
      out += text.substr(i, length);
      i += length;
      continue;
    }
    for (std::size_t end = i + (length > 0 ? length : 1); i < end; ++i)
      appendOctal(out, static_cast<unsigned char>(text[i]));
  }
  return out;
}

}  // namespace morvante
