// Key scripts: the text form of a sequence of key presses that the replay tool
// and the tests feed to the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace morvante {

// Every character from space to "~" types itself, except "<", which starts a key
// name running to the next ">": <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left>
// <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F12> <Alt-a>..<Alt-z>
// <Ctrl-a>..<Ctrl-z> <lt> <code N> (N 1..255) <ext N> (0,N; N 0..255).
// Line ends (CR, LF) are ignored. <paste> ... </paste> is one bracketed paste of
// the characters between, named ordinary keys included (<Enter> for its line end).
struct KeyScript {
  std::vector<KeyEvent> keys;
  // Set when the script is not valid; it names what is wrong.
  std::optional<std::string> error;
};

KeyScript parseKeyScript(std::string_view script);

// The same reading a piece at a time, for a script of any length: it keeps
// nothing of the script but a key name or a paste it is in the middle of.
class KeyScriptReader {
 public:
  // Reads the next piece; the keys it completes are appended to `out`. False
  // once the script is found not valid, at the byte where that shows; error()
  // then names what is wrong and where, and nothing more is read.
  bool feed(std::string_view piece, std::vector<KeyEvent>& out);
  // The end of the script: false for a key name or a paste left open.
  bool finish();
  const std::optional<std::string>& error() const { return error_; }

 private:
  bool take(unsigned char c, std::vector<KeyEvent>& out);
  bool endName(std::vector<KeyEvent>& out);
  bool add(Key key, std::size_t at, std::vector<KeyEvent>& out);
  bool fail(std::string message);

  std::size_t offset_ = 0;           // of the next byte
  std::optional<std::string> name_;  // since a "<", up to its ">"
  std::size_t nameAt_ = 0;
  bool nameCut_ = false;              // digits of a <code N> beyond what is kept
  std::optional<std::string> paste_;  // since a <paste>, up to its </paste>
  std::optional<std::string> error_;
};

// The key of one key name (without the angle brackets), if it is one.
std::optional<Key> keyForName(std::string_view name);

}  // namespace morvante
