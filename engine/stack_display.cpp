// The stack display refresh: every register rounded half away from zero to
// fixDigits decimals in the working format, written back as text and drawn.
#include "engine/stack_display.hpp"

#include <string>

#include "arith/functions.hpp"
#include "engine/calc_context.hpp"
#include "engine/panel_layout.hpp"
#include "numtext/number_text.hpp"

namespace morvante {

namespace {

const std::string kBlankRegister(kRegisterWidth, ' ');

// Rounds v to n decimals: trunc((v + sgn(v) * half) * scale) / scale, carried in
// the working format so that 0.15 + 0.05 stays below 0.2 and 1e300 * 1e16 does
// not overflow; only the quotient is stored.
double roundToFix(double v, Working half, Working scale) {
  const Working w = Working(v);
  return store(truncateW((w + signW(w) * half) * scale) / scale);
}

}  // namespace

void showStack(CalcContext& calc) {
  CalcState& st = calc.st;
  const std::string zeros(static_cast<std::size_t>(st.fixDigits), '0');
  // Read from text, not computed by powers: the values are the ones number text
  // gives these decimal strings (0.5e-n and 10^n).
  const Working half = textToNumber("0." + zeros + "5");
  const Working scale = textToNumber("1" + zeros);

  for (int i = 1; i <= 4; ++i) {
    std::string& text = st.reg(i);
    calc.con.moveCursor(kStackTopRow + i, kRegisterColumn);
    calc.con.writeLine(kBlankRegister);
    // A lone "-" or "." is an entry in progress, left as typed.
    if (text != "-" && text != ".") {
      text = numberToText(roundToFix(textToNumber(text), half, scale));
    }
    calc.con.moveCursor(kStackTopRow + i, kRegisterColumn);
    calc.con.writeLine(text);
  }
  calc.con.moveCursor(kXRow, kRegisterColumn);
}

}  // namespace morvante
