// Pasted numbers and pasted keys.
#include "control/paste.hpp"

#include "control/calculator.hpp"
#include "engine/number_entry.hpp"
#include "engine/stack_operations.hpp"

namespace morvante {
namespace {

constexpr char kEnter = 13;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The next key would add to X rather than start a number.
bool numberBeingTyped(const CalcState& st) {
  return !st.liftPending && !st.replaceX && !st.X.empty() && st.X != "0";
}

void typeDigits(Calculator& calc, const std::string& digits) {
  for (char c : digits) onTypedChar(calc, c);
}

}  // namespace

std::optional<PastedNumber> readPastedNumber(std::string_view text) {
  PastedNumber n;
  text = trimBlanks(text);
  if (!text.empty() && isLineEnd(text.back())) {
    n.lineEnd = true;
    text = trimBlanks(text.substr(0, text.size() - 1));
  }
  if (text.empty() || text.size() > kMaxEntryLength) return std::nullopt;

  std::size_t i = 0;
  if (text[i] == '-') {
    n.negative = true;
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    point = point || text[i] == '.';
    digits += isDigit(text[i]) ? 1 : 0;
    n.mantissa += text[i];
  }
  if (digits == 0) return std::nullopt;
  if (i == text.size()) return n;

  if (text[i] != 'E' && text[i] != 'e') return std::nullopt;
  n.hasExponent = true;
  if (++i < text.size() && (text[i] == '-' || text[i] == '+')) n.exponentNegative = text[i++] == '-';
  for (; i < text.size() && isDigit(text[i]); ++i) n.exponent += text[i];
  if (n.exponent.empty() || i != text.size()) return std::nullopt;
  return n;
}

void onPaste(Calculator& calc, std::string_view text) {
  const std::optional<PastedNumber> number = readPastedNumber(text);
  if (!number) {
    // Typed ahead rather than dispatched here, so that a key that waits (the
    // help page, an error box) takes the next pasted key, as it would typed.
    calc.con.typePaste(text);
    return;
  }
  // Keys as a user would press them: the mantissa, chs for its minus, the
  // exponent key, chs for the exponent's minus, the exponent's digits. chs runs
  // as the operation alone: a paste leaves lastX as it was.
  if (numberBeingTyped(calc.st)) onControlChar(calc, kEnter);
  typeDigits(calc, number->mantissa);
  if (number->negative) changeSignOperation(calc);
  if (number->hasExponent) {
    onExponentKey(calc);
    if (number->exponentNegative) changeSignOperation(calc);
    typeDigits(calc, number->exponent);
  }
  if (number->lineEnd) onControlChar(calc, kEnter);
}

}  // namespace morvante
