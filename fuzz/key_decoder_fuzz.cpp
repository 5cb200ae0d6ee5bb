// Fuzz target for the terminal key decoder on arbitrary byte streams: only
// well-formed key texts come out, no Escape that a lone Escape in the stream did
// not carry, and a valid sequence after any junk still yields its key. The first
// byte picks the key table: the built-in one alone, or with the terminfo key
// strings of one of several installed terminals, read at start-up as the
// terminal program reads its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <curses.h>
#include <term.h>

#include <map>

#include "terminal/key_decoder.hpp"
#include "terminal/key_sequences.hpp"
#include "terminal/terminfo_keys.hpp"

#undef lines
#undef columns

namespace {

using morvante::KeyDecoder;
using morvante::Key;
using morvante::KeyEvent;
using morvante::KeyName;

const KeyEvent kEscape{Key::named(KeyName::kEscape)};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key_decoder_fuzz: %s\n", what);
  std::abort();
}

struct KnownSequence {
  std::string bytes;
  KeyEvent key;
};

// Terminals of different families whose terminfo entries are tried; those not
// installed are left out.
constexpr const char* kTerminals[] = {
    "xterm-256color", "linux", "rxvt-unicode", "screen-256color", "tmux-256color", "vt220",
    "vt52", "putty", "konsole", "cons25", "sun",
};

// One key table: terminfo strings by capability (none for the built-in table
// alone), and every sequence the decoder then knows with its key, plus the keys
// that arrive as plain bytes: characters, a lone Escape, and Escape then a
// letter for Alt.
struct Table {
  std::map<std::string, std::string> terminfo;
  std::vector<KnownSequence> known;
};

Table makeTable(std::map<std::string, std::string> terminfo) {
  std::map<std::string, Key> keys;
  for (const morvante::KeySequence& s : morvante::builtInKeySequences()) keys.insert_or_assign(std::string(s.bytes), s.key);
  // A terminal's string overrides, as in the decoder.
  for (const morvante::TerminfoKey& k : morvante::terminfoKeys()) {
    const auto it = terminfo.find(k.capability);
    if (it != terminfo.end() && morvante::takesTerminfoString(k, it->second)) keys.insert_or_assign(it->second, k.key);
  }
  Table t{std::move(terminfo), {}};
  for (const auto& [bytes, key] : keys) t.known.push_back({bytes, key});
  for (const char* c : {"5", ".", "+", "h", "\r", "\b"})
    if (!keys.contains(c)) t.known.push_back({c, Key::character(static_cast<unsigned char>(c[0]))});
  t.known.push_back({"\x1b", kEscape});
  t.known.push_back({"\x1bx", *Key::alt('x')});
  t.known.push_back({"\x1bV", *Key::alt('V')});
  return t;
}

std::vector<Table> gTables;

void readTables() {
  gTables.push_back(makeTable({}));
  for (const char* name : kTerminals) {
    int status = 0;
    if (setupterm(const_cast<char*>(name), -1, &status) != OK) continue;
    std::map<std::string, std::string> terminfo;
    for (const morvante::TerminfoKey& k : morvante::terminfoKeys()) {
      const char* s = tigetstr(const_cast<char*>(k.capability));
      if (s != nullptr && s != reinterpret_cast<const char*>(-1)) terminfo[k.capability] = s;
    }
    del_curterm(cur_term);
    gTables.push_back(makeTable(std::move(terminfo)));
  }
  std::fprintf(stderr, "key_decoder_fuzz: %zu key tables (%zu of %zu terminals installed)\n", gTables.size(),
               gTables.size() - 1, std::size(kTerminals));
}

bool wellFormed(const KeyEvent& event) {
  // A paste is data, kept as it came, up to one byte past the most a paste may be.
  if (const morvante::Paste* paste = event.paste())
    return !paste->text.empty() && paste->text.size() <= morvante::kMaxPaste + 1;
  // No key of the PC's is the character 0.
  return !event.key()->ordinary() || event.key()->character() != 0;
}

// Drives the decoder as a terminal backend does: bytes at their arrival times, and
// an expiry whenever a held sequence's deadline has passed before the next byte.
// It counts the lone Escapes in the stream, each an ESC byte followed by another
// ESC or by the wait running out; no more Escape keys than that may come out.
class Driver {
 public:
  explicit Driver(const Table& table) {
    morvante::addTerminfoKeys(decoder_, [&](const char* cap) {
      const auto it = table.terminfo.find(cap);
      return it == table.terminfo.end() ? std::string() : it->second;
    });
  }

  void feed(std::uint8_t byte) {
    expireIfDue();
    if (escapeLast_ && byte == 0x1b) ++loneEscapes_;
    escapeLast_ = byte == 0x1b;
    std::vector<KeyEvent> out;
    decoder_.feed(byte, now_, out);
    take(out);
  }

  void wait(KeyDecoder::Millis ms) {
    now_ += ms;
    expireIfDue();
  }

  // Waits until nothing is held any more. What a given-up wait lets go of may be
  // held again with a wait of its own (a CSI after a paste's end mark waits as a
  // reply does), which must lie ahead.
  void settle() {
    while (const auto d = decoder_.deadline()) {
      if (*d < now_) fail("a deadline lies in the past although it was expired");
      now_ = *d;
      expireIfDue();
      if (const auto next = decoder_.deadline(); next && *next <= now_)
        fail("a partial sequence is still held after its deadline passed");
    }
  }

  std::vector<KeyEvent> takeKeys() { return std::exchange(keys_, {}); }

 private:
  void expireIfDue() {
    const auto d = decoder_.deadline();
    if (!d || *d > now_) return;
    if (escapeLast_) ++loneEscapes_;
    escapeLast_ = false;
    std::vector<KeyEvent> out;
    decoder_.expire(now_, out);
    take(out);
  }

  void take(const std::vector<KeyEvent>& out) {
    for (const KeyEvent& key : out) {
      if (!wellFormed(key)) fail("a malformed key or paste came out");
      if (key == kEscape && ++escapesOut_ > loneEscapes_)
        fail("an Escape came out that no lone Escape in the stream carried");
    }
    keys_.insert(keys_.end(), out.begin(), out.end());
  }

  KeyDecoder decoder_;
  KeyDecoder::Millis now_ = 0;
  bool escapeLast_ = false;
  long loneEscapes_ = 0;
  long escapesOut_ = 0;
  std::vector<KeyEvent> keys_;
};

// Byte 0xFE introduces a command: the byte after it below 0x80 waits that many
// milliseconds, from 0x80 on it sends one known sequence after a pause and checks
// that its key, and only that, comes out. Byte 0xFD and the byte after it send a
// paste's start mark and then digits up to a few bytes either side of the most a
// paste may be, which random bytes would never reach; what follows in the input
// may close it; a second 0xFD is fed as a byte. Every other byte is fed as
// received.
constexpr std::uint8_t kCommand = 0xFE;
constexpr std::uint8_t kLongPaste = 0xFD;

std::string longPaste(std::uint8_t arg) {
  return "\x1b[200~" + std::string(morvante::kMaxPaste - 2 + arg % 5, '1');
}

// The same bytes in one burst, and each long after the one before with no wait
// given up between them (the caller found every byte pending): a byte continues
// what is held however late it comes, so the keys are the same, and so is the
// wait left at the end, counted from the last byte.
void checkLateBytesChangeNothing(const Table& table, const std::string& bytes) {
  constexpr KeyDecoder::Millis kLate = 10'000;
  std::vector<KeyEvent> burstKeys, lateKeys;
  KeyDecoder burst, late;
  for (KeyDecoder* d : {&burst, &late})
    morvante::addTerminfoKeys(*d, [&](const char* cap) {
      const auto it = table.terminfo.find(cap);
      return it == table.terminfo.end() ? std::string() : it->second;
    });
  KeyDecoder::Millis lastLate = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    burst.feed(b, 0, burstKeys);
    lastLate = static_cast<KeyDecoder::Millis>(i) * kLate;
    late.feed(b, lastLate, lateKeys);
  }
  const auto burstWait = burst.deadline(), lateWait = late.deadline();
  if (burstWait.has_value() != lateWait.has_value() || (burstWait && *burstWait != *lateWait - lastLate))
    fail("a byte fed late left another wait than the same byte in a burst");
  if (burstWait) burst.expire(*burstWait, burstKeys);
  if (lateWait) late.expire(*lateWait, lateKeys);
  if (burstKeys != lateKeys) fail("bytes fed late gave other keys than the same bytes in a burst");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  readTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Table& table = gTables[data[0] % gTables.size()];
  Driver driver(table);
  std::string stream;  // every byte fed, in order
  bool longPasteSent = false;  // one is enough, and each costs 64 KiB of feeding
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == kLongPaste && i + 1 < size && !longPasteSent) {
      longPasteSent = true;
      for (char c : longPaste(data[++i])) {
        driver.feed(static_cast<std::uint8_t>(c));
        stream += c;
      }
      continue;
    }
    if (data[i] != kCommand || i + 1 == size) {
      driver.feed(data[i]);
      stream += static_cast<char>(data[i]);
      continue;
    }
    const std::uint8_t arg = data[++i];
    if (arg < 0x80) {
      driver.wait(arg);
      continue;
    }
    const KnownSequence& known = table.known[(arg - 0x80) % table.known.size()];
    driver.settle();
    driver.takeKeys();
    for (char c : known.bytes) driver.feed(static_cast<std::uint8_t>(c));
    stream += known.bytes;
    driver.settle();
    const std::vector<KeyEvent> keys = driver.takeKeys();
    if (keys.size() != 1 || keys[0] != known.key) fail("a valid sequence after junk lost its key");
  }
  driver.settle();
  // A stream with a paste past the limit is checked once only: three decoders on
  // 64 KiB for every such input would make the short runs crawl.
  if (stream.size() <= 8192) checkLateBytesChangeNothing(table, stream);
  return 0;
}
