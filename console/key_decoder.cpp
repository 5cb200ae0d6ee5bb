// The key decoder's state machine.
//
// Bytes are held while they could still be the start of a longer sequence. A held
// run that matches a known sequence becomes that key; one that does not is read by
// the escape-sequence grammar (CSI: ESC [ parameters intermediates final; SS3:
// ESC O parameters final; the X10 mouse report ESC [ M and three raw bytes; the
// Linux console's ESC [ [ letter) and swallowed whole once complete. Choices where
// the bytes are ambiguous:
//   - ESC [ and ESC O alone at the deadline are swallowed: they are far more
//     likely a sequence split by a slow link than Alt+[ or Alt+Shift+O.
//   - ESC ESC is held: followed by [ or O it is a meta-prefixed sequence (rxvt's
//     Alt+cursor key) and swallowed; otherwise the first ESC is a lone Escape.
//   - rxvt ends its shifted keys with '$' (ESC [ 2 3 $), so '$' after the
//     parameters ends a CSI sequence.
//   - UTF-8 characters are swallowed whole: the program's keys are all ASCII.
#include "console/key_decoder.hpp"

#include <map>
#include <set>

#include "console/key_sequences.hpp"

namespace morvante {
namespace {

constexpr std::uint8_t kEsc = 0x1b;
// A run of parameter bytes longer than this is noise, not a key.
constexpr std::size_t kMaxHeld = 64;

enum class Grammar { kIncomplete, kComplete, kBroken };

bool inRange(std::uint8_t b, int lo, int hi) { return b >= lo && b <= hi; }
bool isParameter(std::uint8_t b) { return inRange(b, 0x30, 0x3F); }
bool isIntermediate(std::uint8_t b) { return inRange(b, 0x20, 0x2F); }
bool isFinal(std::uint8_t b) { return inRange(b, 0x40, 0x7E); }

// Reads `s` (starting with ESC [ or ESC O) by the escape-sequence grammar; kBroken
// means its last byte cannot belong to it.
Grammar classifySequence(const std::string& s) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  if (s.size() <= 2) return Grammar::kIncomplete;
  if (s[1] == '[' && s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() == 3) return Grammar::kIncomplete;
    return isFinal(at(3)) ? Grammar::kComplete : Grammar::kBroken;
  }
  if (s[1] == '[' && s[2] == 'M') {  // X10 mouse report: three raw bytes follow
    return s.size() < 6 ? Grammar::kIncomplete : Grammar::kComplete;
  }
  std::size_t i = 2;
  while (i < s.size() && isParameter(at(i))) ++i;
  if (i < s.size() && s[1] == '[' && s[i] == '$') return Grammar::kComplete;
  if (s[1] == '[')
    while (i < s.size() && isIntermediate(at(i))) ++i;
  if (i == s.size()) return Grammar::kIncomplete;
  if (isFinal(at(i))) return i + 1 == s.size() ? Grammar::kComplete : Grammar::kBroken;
  return Grammar::kBroken;
}

int utf8Continuations(std::uint8_t lead) {
  if (inRange(lead, 0xC2, 0xDF)) return 1;
  if (inRange(lead, 0xE0, 0xEF)) return 2;
  if (inRange(lead, 0xF0, 0xF4)) return 3;
  return 0;
}

}  // namespace

struct KeyDecoder::Impl {
  Millis timeout;
  std::map<std::string, KeyText> sequences;  // starting with ESC
  std::set<std::string> prefixes;            // proper prefixes of `sequences`
  std::map<std::uint8_t, KeyText> singles;   // single bytes that are not their own key

  std::string held;           // bytes of an unfinished sequence
  std::size_t matchLength = 0;  // longest known sequence at the start of `held`
  KeyText matchKey;
  int utf8Left = 0;           // continuation bytes still due
  Millis lastByteAt = 0;

  void add(const std::string& bytes, const KeyText& key) {
    if (bytes.size() == 1) {
      singles[static_cast<std::uint8_t>(bytes[0])] = key;
      return;
    }
    // Sequences not led by Escape would make ordinary typing wait; none of the
    // keys we take from terminfo is one.
    if (bytes.size() < 2 || bytes[0] != kEsc) return;
    sequences[bytes] = key;
    for (std::size_t n = 1; n < bytes.size(); ++n) prefixes.insert(bytes.substr(0, n));
  }

  void reset() {
    held.clear();
    matchLength = 0;
    matchKey.clear();
    utf8Left = 0;
  }

  bool holding() const { return !held.empty() || utf8Left > 0; }

  void emitSingle(std::uint8_t b, std::vector<KeyText>& out) {
    if (auto it = singles.find(b); it != singles.end()) {
      out.push_back(it->second);
      return;
    }
    switch (b) {
      case 0: return;  // Ctrl+Space: a NUL would read as the start of an extended key
      case 127: out.push_back("\b"); return;
      case '\n': out.push_back("\r"); return;
      default: out.push_back(KeyText(1, static_cast<char>(b)));
    }
  }

  // The held bytes can no longer grow into a known key: emit the longest known one
  // they start with and run what follows it again.
  void flushMatch(std::vector<KeyText>& out) {
    const std::string rest = held.substr(matchLength);
    out.push_back(matchKey);
    reset();
    for (char c : rest) process(static_cast<std::uint8_t>(c), out);
  }

  void process(std::uint8_t b, std::vector<KeyText>& out) {
    if (utf8Left > 0) {
      if (inRange(b, 0x80, 0xBF)) {
        --utf8Left;
        return;
      }
      utf8Left = 0;  // a broken character: drop it, the byte starts afresh
    }
    if (held.empty()) {
      if (b == kEsc) {
        held.push_back(static_cast<char>(b));
      } else if (b >= 0x80) {
        utf8Left = utf8Continuations(b);
      } else {
        emitSingle(b, out);
      }
      return;
    }

    held.push_back(static_cast<char>(b));
    if (auto it = sequences.find(held); it != sequences.end()) {
      matchLength = held.size();
      matchKey = it->second;
      if (!prefixes.contains(held)) {
        out.push_back(matchKey);
        reset();
      }
      return;
    }
    if (prefixes.contains(held)) return;
    if (matchLength > 0) {
      flushMatch(out);
      return;
    }

    if (held.size() == 2) {
      if (b == '[' || b == 'O' || b == kEsc) return;
      if (const int scan = altScanCode(static_cast<char>(b)); scan != 0) out.push_back(extendedKey(scan));
      reset();  // Alt with anything else means nothing here
      return;
    }
    std::string body = held;
    if (held[1] == kEsc) {
      if (held[2] != '[' && held[2] != 'O') {
        out.push_back("\x1b");
        reset();
        process(kEsc, out);
        process(b, out);
        return;
      }
      body.erase(0, 1);
    }
    switch (classifySequence(body)) {
      case Grammar::kIncomplete:
        if (held.size() > kMaxHeld) reset();
        return;
      case Grammar::kComplete:
        reset();
        return;
      case Grammar::kBroken:
        reset();
        process(b, out);
        return;
    }
  }

  void expire(std::vector<KeyText>& out) {
    if (utf8Left > 0) {
      reset();
      return;
    }
    if (matchLength > 0) {
      flushMatch(out);
      if (holding()) expire(out);  // what followed the match is just as old
      return;
    }
    if (held == "\x1b") out.push_back("\x1b");
    if (held == "\x1b\x1b") {
      out.push_back("\x1b");
      out.push_back("\x1b");
    }
    reset();
  }
};

KeyDecoder::KeyDecoder(Millis escapeTimeout) : impl_(std::make_shared<Impl>()) {
  impl_->timeout = escapeTimeout;
  for (const KeySequence& s : builtInKeySequences()) impl_->add(std::string(s.bytes), s.keyText());
}

void KeyDecoder::addSequence(const std::string& bytes, const KeyText& key) { impl_->add(bytes, key); }

void KeyDecoder::feed(std::uint8_t byte, Millis now, std::vector<KeyText>& out) {
  if (impl_->holding() && now >= impl_->lastByteAt + impl_->timeout) impl_->expire(out);
  impl_->lastByteAt = now;
  impl_->process(byte, out);
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (!impl_->holding()) return std::nullopt;
  return impl_->lastByteAt + impl_->timeout;
}

void KeyDecoder::expire(Millis now, std::vector<KeyText>& out) {
  if (impl_->holding() && now >= impl_->lastByteAt + impl_->timeout) impl_->expire(out);
}

}  // namespace morvante
