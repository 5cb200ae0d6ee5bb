// Fuzz target for the terminal key decoder on arbitrary byte streams: only
// well-formed key texts come out, an Escape only from a lone Escape whose wait ran
// out, and a valid sequence after any junk still yields its key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

using morvante::KeyDecoder;
using morvante::KeyText;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key_decoder_fuzz: %s\n", what);
  std::abort();
}

KeyText extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct KnownSequence {
  const char* bytes;
  KeyText key;
};

// Sequences that terminals send for the keys the calculator uses, each with the
// key text it must give (PC scan codes: up 72, down 80, F1..F8 59..66).
const std::vector<KnownSequence> kKnown = {
    {"\x1b[A", extended(72)},   {"\x1b[B", extended(80)},   {"\x1bOA", extended(72)},
    {"\x1bOB", extended(80)},   {"\x1bOP", extended(59)},   {"\x1bOQ", extended(60)},
    {"\x1bOR", extended(61)},   {"\x1bOS", extended(62)},   {"\x1b[15~", extended(63)},
    {"\x1b[17~", extended(64)}, {"\x1b[18~", extended(65)}, {"\x1b[19~", extended(66)},
    {"\x1b", "\x1b"},           {"\r", "\r"},               {"5", "5"},
    {"+", "+"},                 {"h", "h"},
};

bool wellFormed(const KeyText& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0';
}

// Drives the decoder as a terminal backend does: bytes at their arrival times, and
// an expiry whenever a held sequence's deadline has passed before the next byte.
class Driver {
 public:
  void feed(std::uint8_t byte) {
    expireIfDue();
    std::vector<KeyText> out;
    decoder_.feed(byte, now_, out);
    lastFed_ = byte;
    for (const KeyText& key : out) {
      check(key);
      if (key == "\x1b") fail("an Escape came out of a byte, not out of a wait that ran out");
    }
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
    std::vector<KeyText> out;
    decoder_.expire(now_, out);
    int escapes = 0;
    for (const KeyText& key : out) {
      check(key);
      if (key == "\x1b") ++escapes;
    }
    if (escapes > 1) fail("one wait gave more than one Escape");
    if (escapes == 1 && (lastFed_ != 0x1b || out.back() != "\x1b"))
      fail("an Escape came out of a wait that did not follow a lone Escape");
    take(out);
  }

  static void check(const KeyText& key) {
    if (!wellFormed(key)) fail("a malformed key text came out");
  }

  void take(const std::vector<KeyText>& out) { keys_.insert(keys_.end(), out.begin(), out.end()); }

  KeyDecoder decoder_;
  KeyDecoder::Millis now_ = 0;
  int lastFed_ = -1;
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
    for (const char* p = known.bytes; *p; ++p) driver.feed(static_cast<std::uint8_t>(*p));
    driver.settle();
    const std::vector<KeyText> keys = driver.takeKeys();
    if (keys.size() != 1 || keys[0] != known.key) fail("a valid sequence after junk lost its key");
  }
  driver.settle();
  return 0;
}
