// The Windows clipboard, for the y key.
#pragma once

#include <string_view>

namespace morvante {

// Puts UTF-8 text on the clipboard as Unicode text (CF_UNICODETEXT); false when
// the clipboard cannot be had (another program holds it, or there is none).
bool putOnClipboard(std::string_view text);

}  // namespace morvante
