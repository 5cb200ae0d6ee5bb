// The repair that fault recovery makes before the main screen is entered again:
// stack registers beyond the double range saturate.
#pragma once

#include <string_view>

namespace morvante {

struct CalcState;

// The largest register text of at most 16 significant digits that still reads
// back: the text of the largest double itself rounds up to ...316D+308, which lies
// beyond the double range.
inline constexpr std::string_view kLargestReadableText = " 1.797693134862315D+308";
inline constexpr std::string_view kLargestReadableNegativeText = "-1.797693134862315D+308";

// A register whose text cannot be read would fault again at every redraw of the
// main screen. Each of X, Y, Z and T that cannot be read saturates to the largest
// readable text of its sign, as a calculator's overflow does; the readable
// registers, lastX and storage stay exactly as they are.
void saturateUnreadableRegisters(CalcState& state);

}  // namespace morvante
