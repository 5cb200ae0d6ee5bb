// The key decoder's state machine.
//
// Bytes are held while they could still be the start of a longer sequence. A held
// run that matches a known sequence becomes that key; one that does not is read by
// the escape-sequence grammar (CSI: ESC [ parameters intermediates final; SS3:
// ESC O parameters final; the X10 mouse report ESC [ M and three raw bytes; the
// Linux console's ESC [ [ letter) and swallowed whole once complete. Beside the
// held run the decoder has three modes that keep no bytes:
//   - a control string (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _), a
//     terminal's reply or report, swallowed up to BEL or ESC \ however long;
//   - the tail of a CSI too long to be a key, swallowed up to its final byte;
//   - a bracketed paste (ESC [ 200 ~ up to ESC [ 201 ~), collected as text, in
//     which ESC is dropped and starts nothing.
// Choices where the bytes are ambiguous:
//   - ESC [ and ESC O alone at the deadline are swallowed: they are far more
//     likely a sequence split by a slow link than Alt+[ or Alt+Shift+O. A CSI
//     that is no known key so far waits for its final byte as long as a control
//     string does: it is a reply (a cursor report, device attributes) cut up on
//     its way, and no person types ESC [ within the Escape wait.
//   - ESC P and ESC X alone at the deadline, or before a control byte or ESC,
//     are Alt+P and Alt+X; with a printable byte after them in time they open a
//     DCS or SOS string.
//     Only the first byte after them can tell, and at the deadline none has
//     come: a reply stalled exactly there is lost to Alt+P or Alt+X, which
//     is rarer than a person pressing the keys and far less harm than a DCS
//     that swallows the next second of typing.
//   - A control string that stops arriving ends after the long reply wait,
//     swallowed.
//   - ESC ESC [ 200 ~ is Escape, then a paste.
//   - A paste's end mark followed within the Escape wait by anything but the
//     start of another paste was text of the paste: pasted text that holds
//     ESC [ 201 ~ cannot end the paste early and have its rest typed as keys.
//   - ESC ESC is held: followed by [ or O it is a meta-prefixed sequence (rxvt's
//     Alt+cursor key) and swallowed; otherwise the first ESC is a lone Escape.
//   - rxvt ends its shifted keys with '$' (ESC [ 2 3 $), so '$' right after
//     digits ends a CSI sequence.
//   - UTF-8 characters are swallowed whole: the program's keys are all ASCII.
//     U+0080 to U+009F are the C1 controls as a terminal in UTF-8 mode sends
//     them: C2 9B is a CSI, C2 9C an ST and so on, as their single bytes are.
#include "terminal/key_decoder.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "terminal/key_sequences.hpp"

namespace morvante {
namespace {

constexpr std::uint8_t kEsc = 0x1b;
constexpr std::uint8_t kBel = 0x07;
// More parameter bytes than this make no key: the rest of the sequence is
// swallowed without being kept.
constexpr std::size_t kMaxHeld = 64;
constexpr std::uint8_t kCsi8 = 0x9B;
constexpr std::uint8_t kSt8 = 0x9C;
// The lead byte of U+0080 to U+00BF in UTF-8, where the C1 controls are.
constexpr std::uint8_t kC1Lead = 0xC2;
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

enum class Grammar { kIncomplete, kComplete, kBroken };
enum class Mode { kGround, kString, kCsiTail, kPaste, kPasteEnded };

bool inRange(std::uint8_t b, int lo, int hi) { return b >= lo && b <= hi; }
bool isParameter(std::uint8_t b) { return inRange(b, 0x30, 0x3F); }
bool isIntermediate(std::uint8_t b) { return inRange(b, 0x20, 0x2F); }
bool isFinal(std::uint8_t b) { return inRange(b, 0x40, 0x7E); }

// The second byte of the control strings that no key sends.
bool opensStringAtOnce(char c) { return c == ']' || c == '^' || c == '_'; }
// The second byte of the control strings whose opening is also an Alt key.
bool opensStringOrAlt(char c) { return c == 'P' || c == 'X'; }
// The 8-bit forms of the control string introducers: DCS, SOS, OSC, PM, APC.
bool opensString8(std::uint8_t b) { return b == 0x90 || b == 0x98 || b == 0x9D || b == 0x9E || b == 0x9F; }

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
  // rxvt's '$' follows digits alone; after other parameters it is an
  // intermediate byte, as in a mode report (ESC [ ? 2004 ; 1 $ y).
  const bool digitsOnly = std::all_of(s.begin() + 2, s.begin() + static_cast<std::ptrdiff_t>(i),
                                      [](char c) { return c >= '0' && c <= '9'; });
  if (i < s.size() && s[1] == '[' && s[i] == '$' && digitsOnly) return Grammar::kComplete;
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

  Mode mode = Mode::kGround;
  std::string held;             // bytes of an unfinished sequence
  std::size_t matchLength = 0;  // longest known sequence at the start of `held`
  KeyText matchKey;
  int utf8Left = 0;             // continuation bytes still due
  bool c1Lead = false;          // the character due may be a C1 control
  bool stringEscape = false;    // an ESC inside a control string: ST if '\' follows
  std::size_t stringLength = 0;  // bytes of the control string so far
  std::string paste;            // the bytes of the paste so far
  std::size_t pasteEndSeen = 0;  // bytes of the paste's end mark matched so far
  std::string afterPasteEnd;    // bytes since an end mark, while they may start a new paste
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
    mode = Mode::kGround;
    held.clear();
    matchLength = 0;
    matchKey.clear();
    utf8Left = 0;
    c1Lead = false;
    stringEscape = false;
    stringLength = 0;
    paste.clear();
    pasteEndSeen = 0;
    afterPasteEnd.clear();
  }

  bool holding() const { return mode != Mode::kGround || !held.empty() || utf8Left > 0; }

  // A CSI held so far that no known key matches: a reply on its way.
  bool holdingReply() const {
    if (matchLength > 0) return false;
    const std::string_view body = held.starts_with("\x1b\x1b") ? std::string_view(held).substr(1) : held;
    return body.starts_with("\x1b[");
  }

  Millis wait() const {
    switch (mode) {
      case Mode::kPaste: return kPasteTimeout;
      case Mode::kPasteEnded: return timeout;
      case Mode::kString: return stringLength > kMaxReplyLength ? timeout : kReplyTimeout;
      case Mode::kCsiTail: return kReplyTimeout;
      case Mode::kGround: break;
    }
    return holdingReply() ? kReplyTimeout : timeout;
  }

  // The key a byte on its own is, if any.
  std::optional<KeyText> single(std::uint8_t b) const {
    if (auto it = singles.find(b); it != singles.end()) return it->second;
    switch (b) {
      case 0: return std::nullopt;  // Ctrl+Space: a NUL would read as the start of an extended key
      case 127: return "\b";
      case '\n': return "\r";
      default: return KeyText(1, static_cast<char>(b));
    }
  }

  void emitSingle(std::uint8_t b, std::vector<KeyText>& out) {
    if (auto key = single(b)) out.push_back(*key);
  }

  // The held bytes can no longer grow into a known key: emit the longest known one
  // they start with and run what follows it again.
  void flushMatch(std::vector<KeyText>& out) {
    const std::string rest = held.substr(matchLength);
    out.push_back(matchKey);
    reset();
    for (char c : rest) process(static_cast<std::uint8_t>(c), out);
  }

  void enter(Mode m) {
    reset();
    mode = m;
  }

  // Inside a control string nothing is kept; only its end is looked for. A
  // string's text may be UTF-8, whose continuation bytes include 0x9C.
  void processString(std::uint8_t b, std::vector<KeyText>& out) {
    ++stringLength;
    if (utf8Left > 0 && inRange(b, 0x80, 0xBF)) {
      --utf8Left;
      if (c1Lead && b == kSt8) reset();
      c1Lead = false;
      return;
    }
    utf8Left = 0;
    c1Lead = false;
    if (stringEscape) {
      stringEscape = false;
      reset();
      // ESC \ ends the string; ESC and anything else cuts it short and begins
      // a sequence of its own.
      if (b != '\\') {
        process(kEsc, out);
        process(b, out);
      }
      return;
    }
    if (b == kBel || b == kSt8) reset();
    else if (b == kEsc) stringEscape = true;
    else startUtf8(b);
  }

  void startUtf8(std::uint8_t lead) {
    utf8Left = utf8Continuations(lead);
    c1Lead = lead == kC1Lead;
  }

  void processCsiTail(std::uint8_t b, std::vector<KeyText>& out) {
    if (isParameter(b) || isIntermediate(b)) return;
    reset();
    if (!isFinal(b)) process(b, out);  // a control byte or ESC cuts it short
  }

  void addPasted(std::uint8_t b) {
    if (paste.size() <= kMaxPaste) paste += static_cast<char>(b);
  }

  void endPaste(std::vector<KeyText>& out) {
    if (!paste.empty()) out.push_back(pasteKey(paste));
    reset();
  }

  void processPaste(std::uint8_t b) {
    if (static_cast<char>(b) == kPasteEnd[pasteEndSeen]) {
      if (++pasteEndSeen == kPasteEnd.size()) {
        mode = Mode::kPasteEnded;
        pasteEndSeen = 0;
        afterPasteEnd.clear();
      }
      return;
    }
    // Not the end mark after all: what matched of it was pasted text.
    for (std::size_t i = 0; i < pasteEndSeen; ++i) addPasted(static_cast<std::uint8_t>(kPasteEnd[i]));
    const bool couldStartEnd = static_cast<char>(b) == kPasteEnd[0];
    pasteEndSeen = couldStartEnd ? 1 : 0;
    if (!couldStartEnd) addPasted(b);
  }

  // Right after an end mark: another paste may start at once; anything else
  // makes the end mark and what followed it pasted text.
  void processPasteEnded(std::uint8_t b, std::vector<KeyText>& out) {
    afterPasteEnd += static_cast<char>(b);
    if (kPasteStart.starts_with(afterPasteEnd)) {
      if (afterPasteEnd.size() < kPasteStart.size()) return;
      endPaste(out);
      mode = Mode::kPaste;
      return;
    }
    const std::string rest = afterPasteEnd;
    afterPasteEnd.clear();
    mode = Mode::kPaste;
    for (char c : kPasteEnd) addPasted(static_cast<std::uint8_t>(c));
    for (char c : rest) process(static_cast<std::uint8_t>(c), out);
  }

  void process(std::uint8_t b, std::vector<KeyText>& out) {
    switch (mode) {
      case Mode::kPasteEnded: processPasteEnded(b, out); return;
      case Mode::kString: processString(b, out); return;
      case Mode::kCsiTail: processCsiTail(b, out); return;
      case Mode::kPaste: processPaste(b); return;
      case Mode::kGround: break;
    }
    if (utf8Left > 0) {
      if (inRange(b, 0x80, 0xBF)) {
        const bool c1 = c1Lead && b <= 0x9F;
        --utf8Left;
        c1Lead = false;
        if (c1) process(b, out);  // as the control's own byte
        return;
      }
      utf8Left = 0;  // a broken character: drop it, the byte starts afresh
      c1Lead = false;
    }
    if (held.empty()) {
      if (b == kEsc) {
        held.push_back(static_cast<char>(b));
      } else if (b == kCsi8) {
        held = "\x1b[";
      } else if (opensString8(b)) {
        enter(Mode::kString);
      } else if (b >= 0x80) {
        startUtf8(b);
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
      if (b == '[' || b == 'O' || b == kEsc || opensStringOrAlt(static_cast<char>(b))) return;
      if (opensStringAtOnce(static_cast<char>(b))) {
        enter(Mode::kString);
        return;
      }
      if (const int scan = altScanCode(static_cast<char>(b)); scan != 0) out.push_back(extendedKey(scan));
      reset();  // Alt with anything else means nothing here
      return;
    }
    if (opensStringOrAlt(held[1])) {
      // ESC X ESC \ is an empty string; ESC then anything else, or a control
      // byte, is no string's text: Alt+X held down repeats as ESC X ESC X..., and
      // Alt+X then Enter may come faster than the wait.
      if (held.size() == 3 && b == kEsc) return;
      if (held.size() == 4 && b == '\\') {
        reset();
        return;
      }
      if (held.size() == 3 && b >= 0x20) {
        enter(Mode::kString);
        return;
      }
      const std::string rest = held.substr(2);
      out.push_back(extendedKey(altScanCode(held[1])));
      reset();
      for (char c : rest) process(static_cast<std::uint8_t>(c), out);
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
        if (held.size() > kMaxHeld) enter(Mode::kCsiTail);
        return;
      case Grammar::kComplete: {
        const bool pasteStarts = body == kPasteStart;
        const bool escapeFirst = pasteStarts && held.size() > body.size();
        reset();
        if (escapeFirst) out.push_back("\x1b");
        if (pasteStarts) mode = Mode::kPaste;
        return;
      }
      case Grammar::kBroken:
        reset();
        process(b, out);
        return;
    }
  }

  void expire(std::vector<KeyText>& out) {
    if (mode == Mode::kPasteEnded) {
      // The paste ended; what followed it in the wait starts afresh, and is as
      // old as the wait.
      const std::string rest = afterPasteEnd;
      endPaste(out);
      for (char c : rest) process(static_cast<std::uint8_t>(c), out);
      if (holding()) expire(out);
      return;
    }
    if (mode == Mode::kPaste) {
      // The end mark never came: what of it arrived was pasted text.
      for (std::size_t i = 0; i < pasteEndSeen; ++i) addPasted(static_cast<std::uint8_t>(kPasteEnd[i]));
      endPaste(out);
      return;
    }
    if (mode != Mode::kGround || utf8Left > 0) {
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
    if (held.size() >= 2 && opensStringOrAlt(held[1])) {
      out.push_back(extendedKey(altScanCode(held[1])));
      if (held.size() == 3) out.push_back("\x1b");  // ESC X, then a lone Escape
    }
    reset();
  }
};

KeyDecoder::KeyDecoder(Millis escapeTimeout) : impl_(std::make_shared<Impl>()) {
  impl_->timeout = escapeTimeout;
  for (const KeySequence& s : builtInKeySequences()) impl_->add(std::string(s.bytes), s.keyText());
}

void KeyDecoder::addSequence(const std::string& bytes, const KeyText& key) { impl_->add(bytes, key); }

void KeyDecoder::feed(std::uint8_t byte, Millis arrivedAt, std::vector<KeyText>& out) {
  impl_->lastByteAt = arrivedAt;
  impl_->process(byte, out);
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (!impl_->holding()) return std::nullopt;
  return impl_->lastByteAt + impl_->wait();
}

void KeyDecoder::expire(Millis now, std::vector<KeyText>& out) {
  if (impl_->holding() && now >= impl_->lastByteAt + impl_->wait()) impl_->expire(out);
}

}  // namespace morvante
