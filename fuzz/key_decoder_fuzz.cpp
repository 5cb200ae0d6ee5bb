// Fuzz target for the terminal key decoder on arbitrary byte streams: only
// well-formed key texts come out, no Escape that a lone Escape in the stream did
// not carry, and a valid sequence after any junk still yields its key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/key_decoder.hpp"
#include "console/key_sequences.hpp"

namespace {

using morvante::KeyDecoder;
using morvante::KeyText;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key_decoder_fuzz: %s\n", what);
  std::abort();
}

struct KnownSequence {
  std::string bytes;
  KeyText key;
};

// Every sequence of the built-in tables with its key, plus the keys that arrive as
// plain bytes: characters, a lone Escape, and Escape then a letter for Alt.
const std::vector<KnownSequence> kKnown = [] {
  std::vector<KnownSequence> known;
  for (const morvante::KeySequence& s : morvante::builtInKeySequences())
    known.push_back({std::string(s.bytes), s.keyText()});
  for (const char* c : {"5", ".", "+", "h", "\r", "\b"}) known.push_back({c, c});
  known.push_back({"\x1b", "\x1b"});
  known.push_back({"\x1bx", morvante::extendedKey(morvante::altScanCode('x'))});
  known.push_back({"\x1bV", morvante::extendedKey(morvante::altScanCode('V'))});
  return known;
}();

bool wellFormed(const KeyText& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0';
}

// Drives the decoder as a terminal backend does: bytes at their arrival times, and
// an expiry whenever a held sequence's deadline has passed before the next byte.
// It counts the lone Escapes in the stream, each an ESC byte followed by another
// ESC or by the wait running out; no more Escape keys than that may come out.
class Driver {
 public:
  void feed(std::uint8_t byte) {
    expireIfDue();
    if (escapeLast_ && byte == 0x1b) ++loneEscapes_;
    escapeLast_ = byte == 0x1b;
    std::vector<KeyText> out;
    decoder_.feed(byte, now_, out);
    take(out);
  }

  void wait(KeyDecoder::Millis ms) {
    now_ += ms;
    expireIfDue();
  }

  // Waits until nothing is held any more.
  void settle() {
    if (const auto d = decoder_.deadline()) {
      if (*d < now_) fail("a deadline lies in the past although it was expired");
      now_ = *d;
      expireIfDue();
    }
    if (decoder_.deadline()) fail("a partial sequence is still held after its deadline passed");
  }

  std::vector<KeyText> takeKeys() { return std::exchange(keys_, {}); }

 private:
  void expireIfDue() {
    const auto d = decoder_.deadline();
    if (!d || *d > now_) return;
    if (escapeLast_) ++loneEscapes_;
    escapeLast_ = false;
    std::vector<KeyText> out;
    decoder_.expire(now_, out);
    take(out);
  }

  void take(const std::vector<KeyText>& out) {
    for (const KeyText& key : out) {
      if (!wellFormed(key)) fail("a malformed key text came out");
      if (key == "\x1b" && ++escapesOut_ > loneEscapes_)
        fail("an Escape came out that no lone Escape in the stream carried");
    }
    keys_.insert(keys_.end(), out.begin(), out.end());
  }

  KeyDecoder decoder_;
  KeyDecoder::Millis now_ = 0;
  bool escapeLast_ = false;
  long loneEscapes_ = 0;
  long escapesOut_ = 0;
  std::vector<KeyText> keys_;
};

// Byte 0xFE introduces a command: the byte after it below 0x80 waits that many
// milliseconds, from 0x80 on it sends one known sequence after a pause and checks
// that its key, and only that, comes out. Every other byte is fed as received.
constexpr std::uint8_t kCommand = 0xFE;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Driver driver;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != kCommand || i + 1 == size) {
      driver.feed(data[i]);
      continue;
    }
    const std::uint8_t arg = data[++i];
    if (arg < 0x80) {
      driver.wait(arg);
      continue;
    }
    const KnownSequence& known = kKnown[(arg - 0x80) % kKnown.size()];
    driver.settle();
    driver.takeKeys();
    for (char c : known.bytes) driver.feed(static_cast<std::uint8_t>(c));
    driver.settle();
    const std::vector<KeyText> keys = driver.takeKeys();
    if (keys.size() != 1 || keys[0] != known.key) fail("a valid sequence after junk lost its key");
  }
  driver.settle();
  return 0;
}
