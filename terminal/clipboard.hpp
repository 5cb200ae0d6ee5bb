// The terminal's clipboard sequence (OSC 52): the text in base64, plain or
// wrapped for GNU screen, which passes on only what comes in its own string.
#pragma once

#include <string>
#include <string_view>

namespace morvante {

std::string base64(std::string_view bytes);

// ESC ] 52 ; c ; base64(text) BEL; inside GNU screen wrapped in ESC P ... ESC \.
std::string clipboardSequence(std::string_view text, bool insideGnuScreen);

// Screen says so with STY; a tmux inside it takes the plain sequence itself.
bool insideGnuScreen();

}  // namespace morvante
