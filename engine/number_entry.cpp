// Number entry: the text of X built key by key, with the two entry flags deciding
// whether a key starts a new number, replaces X or extends it. X is written on
// screen in one place, drawX, whichever key changed it.
#include "engine/number_entry.hpp"

#include <string>
#include <string_view>

#include "console/key.hpp"
#include "engine/calc_context.hpp"
#include "engine/panel_layout.hpp"
#include "engine/stack_display.hpp"

namespace morvante {

namespace {

// "E" and "e" are in the set although the exponent key takes them first.
constexpr std::string_view kEntryCharacters = "0123456789.Ee";
constexpr int kBackspace = Key::named(KeyName::kBackspace).character();
constexpr int kEnter = Key::named(KeyName::kEnter).character();
const std::string kZeroText = "0";

// A key that would grow X beyond the register area is refused with the bell, so
// no echo ever reaches the box frame or wraps into the panel below.
bool refuseGrowth(CalcContext& calc) {
  if (calc.st.X.size() < kMaxEntryLength) return false;
  calc.con.beep();
  return true;
}

// The next key would add to X rather than start a number.
bool numberBeingTyped(const CalcState& st) {
  return !st.liftPending && !st.replaceX && !st.X.empty() && st.X != "0";
}

}  // namespace

void drawX(CalcContext& calc) {
  calc.con.moveCursor(kXRow, kRegisterColumn);
  calc.con.writeLine(std::string(kRegisterWidth, ' '));
  calc.con.moveCursor(kXRow, kRegisterColumn);
  calc.con.writeText(calc.st.X);
}

// Blanked to the box frame: X may have been longer a moment ago (clx leaves " 0"
// on screen under an empty X), and none of that may show through.
void echoX(CalcContext& calc) {
  drawX(calc);
  calc.con.writeLine("");
}

void onExponentKey(CalcContext& calc) {
  if (refuseGrowth(calc)) return;
  calc.st.X += 'E';
  echoX(calc);
}

bool onTypedChar(CalcContext& calc, char c) {
  CalcState& st = calc.st;
  // A key that is not part of a number must leave a result alone: were it to
  // clear liftPending, the next digit would be appended to the result's text
  // (2 Enter 3 + Space 4 + would give 59).
  if (kEntryCharacters.find(c) == std::string_view::npos) {
    calc.con.beep();
    return false;
  }
  if (st.liftPending) {
    liftStack(st);
    st.X.clear();
  }
  if (st.X == "0" || st.X.empty() || st.replaceX) {
    st.X = std::string(1, c);
    st.replaceX = false;
    showStack(calc);
    st.liftPending = false;
    return true;
  }
  // Only reached with liftPending already false, so a refusal changes no flag.
  if (refuseGrowth(calc)) return true;
  st.X += c;
  echoX(calc);
  st.liftPending = false;
  return true;
}

void enterNumber(CalcContext& calc) {
  CalcState& st = calc.st;
  if (st.X.empty()) {
    st.X = kZeroText;
    showStack(calc);
    return;
  }
  liftStack(st);
  showStack(calc);
  st.replaceX = true;
}

bool onControlChar(CalcContext& calc, int code) {
  CalcState& st = calc.st;
  if (code == kBackspace && !st.X.empty()) {
    st.X.pop_back();
    drawX(calc);
  } else if (code == kEnter) {
    enterNumber(calc);
  } else if (st.X.empty()) {
    st.X = kZeroText;
    showStack(calc);
  }
  return code == kBackspace;
}

// The first character goes in as a typed one, so the stack lifts or X is
// replaced as typing a number does; the rest is added at once rather than key by
// key, because chs for the minus would rewrite the mantissa typed so far as
// register text, to which no exponent can then be added.
void typeNumber(CalcContext& calc, std::string_view text) {
  if (numberBeingTyped(calc.st)) enterNumber(calc);
  const bool negative = text.starts_with('-');
  const std::string_view digits = text.substr(negative ? 1 : 0);
  onTypedChar(calc, digits[0]);
  std::string& x = calc.st.X;
  x += digits.substr(1);
  if (negative && x.starts_with(" ")) x[0] = '-';
  else if (negative) x = "-" + x;
  // Drawn as the key that typing ends with draws it: chs redraws the stack, a
  // digit or the exponent echoes X.
  if (negative && digits.find('E') == std::string_view::npos) showStack(calc);
  else if (negative || digits.size() > 1) echoX(calc);
}

}  // namespace morvante
