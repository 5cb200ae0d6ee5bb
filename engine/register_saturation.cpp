// Recovery's repair of stack registers whose text lies beyond the double range.
#include <string>
#include <string_view>

#include "engine/calc_state.hpp"
#include "engine/register_saturation.hpp"
#include "numtext/number_text.hpp"

namespace morvante {
namespace {

// The reader skips blanks wherever they stand, so the sign is the first other
// character.
bool negativeText(std::string_view text) {
  for (char c : text)
    if (!isBlank(c)) return c == '-';
  return false;
}

}  // namespace

void saturateUnreadableRegisters(CalcState& state) {
  for (int i = 1; i <= 4; ++i) {
    std::string& reg = state.reg(i);
    if (tryTextToNumber(reg)) continue;
    reg = negativeText(reg) ? kLargestReadableNegativeText : kLargestReadableText;
  }
}

}  // namespace morvante
