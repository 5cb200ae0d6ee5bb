// The extended keys' texts and the Alt+letter scan codes.
#include "console/key_codes.hpp"

#include <array>
#include <string_view>

namespace morvante {
namespace {

// The PC keyboard's letter rows: scan codes run left to right along each row.
struct LetterRow {
  std::string_view letters;
  int firstScanCode;
};
constexpr std::array<LetterRow, 3> kLetterRows{{
    {"QWERTYUIOP", 16},
    {"ASDFGHJKL", 30},
    {"ZXCVBNM", 44},
}};
constexpr int kScanBackslash = 43;
// Alt+digit: the digits in the order of the function keys they stand for.
constexpr std::string_view kFunctionKeyDigits = "12345678";

}  // namespace

KeyText extendedKey(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }

int altScanCode(char c) {
  if (c == '\\') return kScanBackslash;
  if (const auto at = kFunctionKeyDigits.find(c); at != std::string_view::npos)
    return kScanF1 + static_cast<int>(at);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const LetterRow& row : kLetterRows) {
    const auto at = row.letters.find(c);
    if (at != std::string_view::npos) return row.firstScanCode + static_cast<int>(at);
  }
  return 0;
}

}  // namespace morvante
