// Number entry: building the text of X key by key, the exponent key, backspace
// and Enter.
#pragma once

#include <cstddef>

namespace morvante {

struct CalcSession;

// The longest X that typing may build: the 24 columns of the register area, so an
// echo never runs over the box frame or wraps to the next row.
inline constexpr std::size_t kMaxEntryLength = 24;

void onExponentKey(CalcSession& calc);
void onTypedChar(CalcSession& calc, char c);
void onControlChar(CalcSession& calc, int code);
void echoX(CalcSession& calc);

}  // namespace morvante
