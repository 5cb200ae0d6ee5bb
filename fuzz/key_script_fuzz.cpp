// Fuzz target for the replay tool's key-script reader on arbitrary text: the
// script read in pieces, cut wherever a read may cut it, gives the keys and the
// verdict of the same script read whole, and a script found not valid yields
// nothing after the byte where that shows. The first byte seeds where the
// pieces are cut; the rest is the script.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "replay/key_script.hpp"

namespace {

using morvante::KeyEvent;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key_script_fuzz: %s\n", what);
  std::abort();
}

// A key script cannot write the character 0, nor a paste with no text.
bool wellFormed(const KeyEvent& event) {
  if (const morvante::Paste* paste = event.paste()) return !paste->text.empty();
  return !event.key()->ordinary() || event.key()->character() != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
  const morvante::KeyScript whole = morvante::parseKeyScript(script);
  for (const KeyEvent& key : whole.keys)
    if (!wellFormed(key)) fail("a malformed key or paste came out");

  // Piece lengths from a small linear congruential sequence: 1 to 16 bytes.
  std::uint32_t cut = data[0];
  morvante::KeyScriptReader reader;
  std::vector<KeyEvent> keys;
  bool valid = true;
  for (std::size_t at = 0; at < script.size() && valid;) {
    cut = cut * 1103515245u + 12345u;
    const std::size_t n = 1 + (cut >> 16) % 16;
    valid = reader.feed(script.substr(at, n), keys);
    at += n;
  }
  valid = valid && reader.finish();
  if (valid != !whole.error.has_value()) fail("read in pieces, the script got another verdict");
  if (!valid && reader.error() != whole.error) fail("read in pieces, the script got another error");
  if (keys != whole.keys) fail("read in pieces, the script gave other keys");
  return 0;
}
