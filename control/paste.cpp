// Pasted numbers: reading them out of the pasted text, and typing them in.
#include "control/paste.hpp"

#include <algorithm>

#include "console/key.hpp"
#include "control/calculator.hpp"
#include "engine/number_entry.hpp"
#include "numtext/number_text.hpp"

namespace morvante {
namespace {

// The minus signs of word processors and typesetting: U+2212 MINUS SIGN and
// U+2013 EN DASH, in UTF-8.
constexpr std::string_view kMinusSigns[] = {"-", "\xE2\x88\x92", "\xE2\x80\x93"};

struct PastedNumber {
  std::string mantissa;  // digits with at most one "."
  bool negative = false;
  bool hasExponent = false;
  bool exponentNegative = false;
  std::string exponent;  // its digits
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isSeparator(char c) { return c == '\t' || isLineEnd(c); }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A field between separators holds no tab or line end, so the blanks trimmed
// off it are spaces.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes a sign off the front of `s`: true and `negative` set if there was one.
bool takeSign(std::string_view& s, bool& negative) {
  if (s.starts_with("+")) {
    s.remove_prefix(1);
    return true;
  }
  for (std::string_view minus : kMinusSigns) {
    if (s.starts_with(minus)) {
      s.remove_prefix(minus.size());
      negative = true;
      return true;
    }
  }
  return false;
}

std::optional<PastedNumber> readOneNumber(std::string_view s) {
  PastedNumber n;
  takeSign(s, n.negative);
  bool point = false;
  int digits = 0;
  while (!s.empty() && (isDigit(s.front()) || (s.front() == '.' && !point))) {
    point = point || s.front() == '.';
    digits += isDigit(s.front()) ? 1 : 0;
    n.mantissa += s.front();
    s.remove_prefix(1);
  }
  if (digits == 0) return std::nullopt;
  if (s.empty()) return n;
  if (!isExponentLetter(s.front())) return std::nullopt;
  s.remove_prefix(1);
  n.hasExponent = true;
  takeSign(s, n.exponentNegative);
  while (!s.empty() && isDigit(s.front())) {
    n.exponent += s.front();
    s.remove_prefix(1);
  }
  if (n.exponent.empty() || !s.empty()) return std::nullopt;
  return n;
}

// The number as typing writes it: ASCII, the exponent letter E.
std::string typedText(const PastedNumber& n) {
  std::string text = (n.negative ? "-" : "") + n.mantissa;
  if (n.hasExponent) text += (n.exponentNegative ? "E-" : "E") + n.exponent;
  return text;
}

// The number in a short scientific form that the number text reads exactly as
// it would the whole, however many digits the paste has: its first significant
// digits, more than the reading keeps, and the exponent that goes with them.
std::string scientificText(const PastedNumber& n) {
  constexpr std::size_t kDigitsKept = 40;
  // Beyond this an exponent means nought or overflow all the same.
  constexpr long kExponentBound = 1'000'000;
  long exponent = 0;
  for (char c : n.exponent) exponent = std::min(exponent * 10 + (c - '0'), kExponentBound);
  if (n.exponentNegative) exponent = -exponent;
  std::string digits;
  long pointAt = -1;  // digits before the point, counted from the first significant one
  long leadingZerosAfterPoint = 0;
  bool pointSeen = false;
  for (char c : n.mantissa) {
    if (c == '.') {
      pointSeen = true;
      pointAt = static_cast<long>(digits.size());
      continue;
    }
    if (digits.empty() && c == '0') {
      if (pointSeen) ++leadingZerosAfterPoint;
      continue;
    }
    if (digits.size() < kDigitsKept) digits += c;
    else if (!pointSeen) ++exponent;  // a digit dropped before the point
  }
  if (digits.empty()) return "0";
  if (!pointSeen) pointAt = static_cast<long>(std::min(digits.size(), kDigitsKept));
  // d.ddd: the point after the first significant digit.
  const long scale = exponent + (pointAt - 1) - leadingZerosAfterPoint;
  return (n.negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(scale);
}

// A register text (" 1.5D+20", "-2D-05") as typing writes the same number:
// no sign column, the exponent letter E, no plus sign after it.
std::string typedForm(std::string_view registerText) {
  std::string text;
  for (std::size_t i = 0; i < registerText.size(); ++i) {
    const char c = registerText[i];
    if (i == 0 && c == ' ') continue;
    if (c == '+') continue;
    text += c == 'D' ? 'E' : c;
  }
  return text;
}

// The text a pasted number leaves in X, its value checked: a text too long to
// type becomes its register text, which always fits.
std::optional<std::string> enterable(const PastedNumber& n) {
  const std::string typed = typedText(n);
  const std::optional<double> value = tryTextToNumber(scientificText(n));
  if (!value) return std::nullopt;
  // Typing puts the sign column in front: a blank, or the minus.
  if (typed.size() + (n.negative ? 0 : 1) <= kMaxEntryLength) return typed;
  return typedForm(numberToText(*value));
}

}  // namespace

std::optional<PastedNumbers> readPaste(std::string_view text) {
  if (text.size() > kMaxPaste) return std::nullopt;
  PastedNumbers paste;
  while (!text.empty() && isBlank(text.back())) {
    paste.lineEnd = paste.lineEnd || isLineEnd(text.back());
    text.remove_suffix(1);
  }
  // Blank lines and empty cells between numbers stand for nothing.
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::string_view field = trimBlanks(text.substr(0, end));
    text.remove_prefix(end < text.size() ? end + 1 : end);
    if (field.empty()) continue;
    const std::optional<PastedNumber> number = readOneNumber(field);
    if (!number) return std::nullopt;
    const std::optional<std::string> typed = enterable(*number);
    if (!typed) return std::nullopt;
    paste.numbers.push_back(*typed);
  }
  if (paste.numbers.empty()) return std::nullopt;
  return paste;
}

void onPaste(Calculator& calc, std::string_view text) {
  const std::optional<PastedNumbers> paste = readPaste(text);
  if (!paste) {
    calc.con.beep();
    return;
  }
  for (std::size_t i = 0; i < paste->numbers.size(); ++i) {
    typeNumber(calc, paste->numbers[i]);
    if (i + 1 < paste->numbers.size() || paste->lineEnd) enterNumber(calc);
  }
}

}  // namespace morvante
