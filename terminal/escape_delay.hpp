// The Escape wait as the user sets it: the ESCDELAY environment variable, in
// milliseconds, read the way curses programs read it.
#pragma once

#include "terminal/key_decoder.hpp"

namespace morvante {

// The longest wait taken from ESCDELAY: ten seconds, past which Escape would seem
// not to work at all.
inline constexpr KeyDecoder::Millis kMaxEscapeDelay = 10'000;

// The wait that `value` (ESCDELAY's text, or null when it is not set) asks for:
// decimal digits only, 0 to kMaxEscapeDelay; anything else gives the default.
KeyDecoder::Millis escapeDelay(const char* value);

}  // namespace morvante
