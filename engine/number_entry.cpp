// Number entry: the text of X built key by key, with the two entry flags deciding
// whether a key starts a new number, replaces X or extends it.
#include "engine/number_entry.hpp"

#include <string>
#include <string_view>

#include "engine/calc_session.hpp"
#include "engine/panel_layout.hpp"
#include "engine/stack_display.hpp"

namespace morvante {

namespace {

// "E" and "e" are in the set although the exponent key takes them first.
constexpr std::string_view kEntryCharacters = "0123456789.Ee";
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
const std::string kZeroText = "0";

// A key that would grow X beyond the register area is refused with the bell, so
// no echo ever reaches the box frame or wraps into the panel below.
bool refuseGrowth(CalcSession& calc) {
  if (calc.st.X.size() < kMaxEntryLength) return false;
  calc.con.beep();
  return true;
}

}  // namespace

// Padded to the box frame: X may have been longer a moment ago (clx leaves " 0"
// on screen under an empty X), and none of that may show through.
void echoX(CalcSession& calc) {
  std::string shown = calc.st.X;
  if (shown.size() < static_cast<std::size_t>(kRegisterWidth)) shown.resize(kRegisterWidth, ' ');
  calc.con.moveCursor(kXRow, kRegisterColumn);
  calc.con.writeLine(shown);
}

void onExponentKey(CalcSession& calc) {
  if (refuseGrowth(calc)) return;
  calc.st.X += 'E';
  echoX(calc);
}

void onTypedChar(CalcSession& calc, char c) {
  CalcState& st = calc.st;
  if (kEntryCharacters.find(c) == std::string_view::npos) {
    st.liftPending = false;
    return;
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
    return;
  }
  // Only reached with liftPending already false, so a refusal changes no flag.
  if (refuseGrowth(calc)) return;
  st.X += c;
  echoX(calc);
  st.liftPending = false;
}

void onControlChar(CalcSession& calc, int code) {
  CalcState& st = calc.st;
  if (code == kBackspace && !st.X.empty()) {
    st.X.pop_back();
    calc.con.moveCursor(kXRow, kRegisterColumn);
    calc.con.writeLine(std::string(kRegisterWidth, ' '));
    calc.con.moveCursor(kXRow, kRegisterColumn);
    calc.con.writeText(st.X);
    return;
  }
  if (st.X.empty()) {
    st.X = kZeroText;
    showStack(calc);
    return;
  }
  if (code == kEnter) {
    liftStack(st);
    showStack(calc);
    st.replaceX = true;
  }
}

}  // namespace morvante
