// Key scripts: the text form of a sequence of key presses that the replay tool
// and the tests feed to the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace morvante {

// Every character from space to "~" types itself, except "<", which starts a key
// name running to the next ">": <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left>
// <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F12> <Alt-a>..<Alt-z>
// <Ctrl-a>..<Ctrl-z> <lt> <code N> (N 1..255) <ext N> (0,N; N 0..255).
// Line ends (CR, LF) are ignored. <paste> ... </paste> is one bracketed paste of
// the characters between, named ordinary keys included (<Enter> for its line end).
struct KeyScript {
  std::vector<KeyText> keys;
  // Set when the script is not valid; it names what is wrong.
  std::optional<std::string> error;
};

KeyScript parseKeyScript(std::string_view script);

// The key text of one key name (without the angle brackets), if it is one.
std::optional<KeyText> keyForName(std::string_view name);

}  // namespace morvante
