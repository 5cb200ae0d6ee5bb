// The key decoder's state machine: one function per state, each the transition
// a byte makes from it (ground, a UTF-8 character, an escape sequence, a control
// string, the tail of an over-long CSI, a paste, the bytes after a paste's end
// mark).
//
// Bytes are held while they could still be the start of a longer sequence. A held
// run that matches a known sequence becomes that key; one that does not is read by
// the escape-sequence grammar (CSI: ESC [ parameters intermediates final; SS3:
// ESC O parameters final; the X10 mouse report ESC [ M and three raw bytes; the
// Linux console's ESC [ [ letter) and swallowed whole once complete. Beside the
// held run the decoder has modes that keep no key bytes:
//   - a control string (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _), a
//     terminal's reply or report, swallowed up to BEL or ESC \ however long;
//   - the tail of a CSI too long to be a key, swallowed up to its final byte;
//   - a bracketed paste (ESC [ 200 ~ up to ESC [ 201 ~, or either mark with the
//     8-bit CSI), collected as text, in which ESC is dropped and starts nothing.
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
//     come: a reply stalled exactly there is lost to Alt+P or Alt+X, and the
//     rest of it is then read as keys, which is rarer than a person pressing
//     the keys and far less harm than a DCS that swallows the next second of
//     typing.
//   - A control string that stops arriving ends after the long reply wait,
//     swallowed.
//   - ESC ESC [ 200 ~ is Escape, then a paste.
//   - A paste ends at the last end mark before the input pauses. After an end
//     mark the bytes that follow are held, undecided: another end mark before a
//     pause of the Escape wait makes the earlier one, and what came between,
//     pasted text, so that a pasted copy of the end mark can neither end the
//     paste early nor have its tail typed as keys. Once the input pauses for
//     the Escape wait, the paste ends at the end mark held and the bytes after
//     it are decoded as the keys they are, in order: a key typed at once after
//     a paste waits at most one Escape wait and is never lost. A start mark
//     straight after an end mark begins another paste. Keys and a second paste
//     within one wait after a paste cannot be told from a paste that holds its
//     end mark, and are pasted text with it. A tail longer than a paste may be
//     is pasted text too: it was never going to be waited out.
//   - The end mark is looked for in the form its paste began with (ESC [, the
//     8-bit CSI, or that written in UTF-8): a byte 9B inside pasted UTF-8 text
//     cannot end a paste begun by ESC [.
//   - ESC ESC is held: followed by [ or O it is a meta-prefixed sequence (rxvt's
//     Alt+cursor key) and swallowed; otherwise the first ESC is a lone Escape.
//   - rxvt ends its shifted keys with '$' (ESC [ 2 3 $), so '$' right after
//     digits ends a CSI sequence.
//   - UTF-8 characters are swallowed whole: the program's keys are all ASCII.
//     U+0080 to U+009F are the C1 controls as a terminal in UTF-8 mode sends
//     them: C2 9B is a CSI, C2 9C an ST and so on, as their single bytes are.
#include "terminal/key_decoder.hpp"

#include <algorithm>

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
constexpr std::string_view kSevenBitCsi = "\x1b[";
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kStartParameters = "200~";
constexpr std::string_view kEndParameters = "201~";

constexpr Key kEscapeKey = Key::named(KeyName::kEscape);

enum class Grammar { kIncomplete, kComplete, kBroken };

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
Grammar classifySequence(std::string_view s) {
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

KeyDecoder::KeyDecoder(Millis escapeTimeout) : escapeWait_(escapeTimeout) {
  for (const KeySequence& s : builtInKeySequences()) addTo(std::string(s.bytes), s.key);
}

void KeyDecoder::addSequence(const std::string& bytes, Key key) { addTo(bytes, key); }

void KeyDecoder::addTo(const std::string& bytes, Key key) {
  if (bytes.size() == 1) {
    singles_.insert_or_assign(static_cast<std::uint8_t>(bytes[0]), key);
    return;
  }
  // Sequences not led by Escape would make ordinary typing wait; none of the
  // keys we take from terminfo is one.
  if (bytes.size() < 2 || bytes[0] != kEsc) return;
  sequences_.insert_or_assign(bytes, key);
  for (std::size_t n = 1; n < bytes.size(); ++n) prefixes_.insert(bytes.substr(0, n));
}

void KeyDecoder::feed(std::uint8_t byte, Millis arrivedAt, Keys& out) {
  lastByteAt_ = arrivedAt;
  step(byte, out);
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (state_ == State::kGround) return std::nullopt;
  return lastByteAt_ + wait();
}

void KeyDecoder::expire(Millis now, Keys& out) {
  // What a given-up wait lets go of is as old as the wait: bytes held after it
  // resolve at once when their own wait is over too.
  while (state_ != State::kGround && now >= lastByteAt_ + wait()) expireOnce(out);
}

// The one place a decoded key leaves the decoder.
void KeyDecoder::emit(KeyEvent event, Keys& out) { out.push_back(std::move(event)); }

// Alt and a character with no Alt key means nothing here.
void KeyDecoder::emitAlt(char c, Keys& out) {
  if (const std::optional<Key> alt = altKey(c)) emit(*alt, out);
}

void KeyDecoder::step(std::uint8_t b, Keys& out) {
  switch (state_) {
    case State::kGround: groundByte(b, out); return;
    case State::kUtf8: utf8Byte(b, out); return;
    case State::kEscape: escapeByte(b, out); return;
    case State::kString: stringByte(b, out); return;
    case State::kCsiTail: csiTailByte(b, out); return;
    case State::kPaste: pasteByte(b); return;
    case State::kPasteTail: pasteTailByte(b, out); return;
  }
}

void KeyDecoder::replay(std::string_view bytes, Keys& out) {
  for (char c : bytes) step(static_cast<std::uint8_t>(c), out);
}

void KeyDecoder::toGround() {
  state_ = State::kGround;
  held_.clear();
  matchLength_ = 0;
  utf8Left_ = 0;
  c1Lead_ = false;
}

// --- ground ---

void KeyDecoder::groundByte(std::uint8_t b, Keys& out) {
  if (b == kEsc) {
    state_ = State::kEscape;
    held_.assign(1, static_cast<char>(kEsc));
    introducer_ = kSevenBitCsi;
  } else if (inRange(b, 0x80, 0x9F)) {
    c1Control(b, std::string(1, static_cast<char>(b)));
  } else if (b >= 0x80) {
    noteUtf8Lead(b);
    if (utf8Left_ > 0) state_ = State::kUtf8;
  } else if (auto it = singles_.find(b); it != singles_.end()) {
    emit(it->second, out);
  } else if (b == 127) {
    emit(Key::named(KeyName::kBackspace), out);
  } else if (b == '\n') {
    emit(Key::named(KeyName::kEnter), out);
  } else if (b != 0) {  // Ctrl+Space: no key of the PC's has code 0
    emit(Key::character(b), out);
  }
}

// A C1 control as a terminal sends it, in one byte or in UTF-8: a CSI or a
// control string opens; the others mean nothing here.
void KeyDecoder::c1Control(std::uint8_t b, std::string_view asSent) {
  if (b == kCsi8) {
    state_ = State::kEscape;
    held_ = kSevenBitCsi;
    introducer_ = asSent;
  } else if (opensString8(b)) {
    enterString();
  }
}

// --- a UTF-8 character ---

void KeyDecoder::noteUtf8Lead(std::uint8_t lead) {
  utf8Left_ = utf8Continuations(lead);
  c1Lead_ = lead == kC1Lead;
}

void KeyDecoder::utf8Byte(std::uint8_t b, Keys& out) {
  if (!inRange(b, 0x80, 0xBF)) {  // a broken character: dropped, the byte starts afresh
    toGround();
    groundByte(b, out);
    return;
  }
  const bool c1 = c1Lead_ && b <= 0x9F;
  c1Lead_ = false;
  if (--utf8Left_ > 0) return;
  toGround();
  if (c1) c1Control(b, std::string{static_cast<char>(kC1Lead), static_cast<char>(b)});
}

// --- an escape sequence ---

void KeyDecoder::escapeByte(std::uint8_t b, Keys& out) {
  held_.push_back(static_cast<char>(b));
  if (auto it = sequences_.find(held_); it != sequences_.end()) {
    matchLength_ = held_.size();
    matchKey_ = it->second;
    if (!prefixes_.contains(held_)) {
      const Key key = matchKey_;
      toGround();
      emit(key, out);
    }
    return;
  }
  if (prefixes_.contains(held_)) return;
  if (matchLength_ > 0) return flushMatch(out);
  if (held_.size() == 2) return secondByte(b, out);
  if (opensStringOrAlt(held_[1])) return altOrString(b, out);
  if (held_[1] == static_cast<char>(kEsc)) return metaPrefixed(b, out);
  grammarByte(b, held_, out);
}

// The held bytes can no longer grow into a known key: emit the longest known one
// they start with and run what follows it again.
void KeyDecoder::flushMatch(Keys& out) {
  const std::string rest = held_.substr(matchLength_);
  const Key key = matchKey_;
  toGround();
  emit(key, out);
  replay(rest, out);
}

// ESC and one byte: a sequence's introducer, or an Alt key.
void KeyDecoder::secondByte(std::uint8_t b, Keys& out) {
  const char c = static_cast<char>(b);
  if (c == '[' || c == 'O' || b == kEsc || opensStringOrAlt(c)) return;
  if (opensStringAtOnce(c)) return enterString();
  toGround();
  emitAlt(c, out);
}

// ESC P or ESC X and more. ESC X ESC \ is an empty string; ESC then anything
// else, or a control byte, is no string's text: Alt+X held down repeats as
// ESC X ESC X..., and Alt+X then Enter may come faster than the wait.
void KeyDecoder::altOrString(std::uint8_t b, Keys& out) {
  if (held_.size() == 3 && b == kEsc) return;
  if (held_.size() == 4 && b == '\\') return toGround();
  if (held_.size() == 3 && b >= 0x20) return enterString();
  const std::string rest = held_.substr(2);
  const char letter = held_[1];
  toGround();
  emitAlt(letter, out);
  replay(rest, out);
}

// ESC ESC and more: a meta-prefixed sequence, or Escape and what follows.
void KeyDecoder::metaPrefixed(std::uint8_t b, Keys& out) {
  if (held_[2] == '[' || held_[2] == 'O') return grammarByte(b, std::string_view(held_).substr(1), out);
  toGround();
  emit(kEscapeKey, out);
  step(kEsc, out);
  step(b, out);
}

void KeyDecoder::grammarByte(std::uint8_t b, std::string_view body, Keys& out) {
  switch (classifySequence(body)) {
    case Grammar::kIncomplete:
      if (held_.size() > kMaxHeld) {
        toGround();
        state_ = State::kCsiTail;
      }
      return;
    case Grammar::kComplete: {
      const bool pasteStarts = body == kPasteStart;
      const bool escapeFirst = pasteStarts && held_.size() > body.size();
      std::string introducer = std::move(introducer_);
      toGround();
      if (escapeFirst) emit(kEscapeKey, out);
      if (pasteStarts) startPaste(std::move(introducer));
      return;
    }
    case Grammar::kBroken:
      toGround();
      step(b, out);
      return;
  }
}

// A CSI held so far that no known key matches: a reply on its way.
bool KeyDecoder::holdingReply() const {
  if (matchLength_ > 0) return false;
  const std::string_view body = held_.starts_with("\x1b\x1b") ? std::string_view(held_).substr(1) : held_;
  return body.starts_with(kSevenBitCsi);
}

void KeyDecoder::expireEscape(Keys& out) {
  if (matchLength_ > 0) return flushMatch(out);
  const std::string held = held_;
  toGround();
  if (held == "\x1b") emit(kEscapeKey, out);
  if (held == "\x1b\x1b") {
    emit(kEscapeKey, out);
    emit(kEscapeKey, out);
  }
  if (held.size() >= 2 && opensStringOrAlt(held[1])) {
    emitAlt(held[1], out);
    if (held.size() == 3) emit(kEscapeKey, out);  // ESC X, then a lone Escape
  }
}

// --- a control string ---

void KeyDecoder::enterString() {
  toGround();
  state_ = State::kString;
  stringEscape_ = false;
  stringLength_ = 0;
}

// Nothing is kept; only the string's end is looked for. Its text may be UTF-8,
// whose continuation bytes include 0x9C.
void KeyDecoder::stringByte(std::uint8_t b, Keys& out) {
  ++stringLength_;
  if (utf8Left_ > 0 && inRange(b, 0x80, 0xBF)) {
    --utf8Left_;
    const bool st = c1Lead_ && b == kSt8;
    c1Lead_ = false;
    if (st) toGround();
    return;
  }
  utf8Left_ = 0;
  c1Lead_ = false;
  if (stringEscape_) {
    // ESC \ ends the string; ESC and anything else cuts it short and begins a
    // sequence of its own.
    toGround();
    if (b != '\\') {
      step(kEsc, out);
      step(b, out);
    }
  } else if (b == kBel || b == kSt8) {
    toGround();
  } else if (b == kEsc) {
    stringEscape_ = true;
  } else {
    noteUtf8Lead(b);
  }
}

// --- the tail of an over-long CSI ---

void KeyDecoder::csiTailByte(std::uint8_t b, Keys& out) {
  if (isParameter(b) || isIntermediate(b)) return;
  toGround();
  if (!isFinal(b)) step(b, out);  // a control byte or ESC cuts it short
}

// --- a paste ---

void KeyDecoder::startPaste(std::string introducer) {
  state_ = State::kPaste;
  introducer_ = std::move(introducer);
  endMark_ = introducer_ + std::string(kEndParameters);
  endSeen_ = 0;
  paste_.clear();
  tail_.clear();
}

void KeyDecoder::addPasted(std::string_view bytes) {
  const std::size_t room = kMaxPaste + 1 - std::min(paste_.size(), kMaxPaste + 1);
  paste_.append(bytes.substr(0, room));
}

void KeyDecoder::endPaste(Keys& out) {
  std::string text = std::move(paste_);
  paste_.clear();
  tail_.clear();
  toGround();
  if (!text.empty()) emit(Paste{std::move(text)}, out);
}

void KeyDecoder::pasteByte(std::uint8_t b) {
  const char c = static_cast<char>(b);
  if (c == endMark_[endSeen_]) {
    if (++endSeen_ == endMark_.size()) {
      state_ = State::kPasteTail;
      endSeen_ = 0;
      tail_.clear();
    }
    return;
  }
  // Not the end mark after all: what matched of it was pasted text. No end
  // mark repeats its own first byte, so only that byte can begin it afresh.
  addPasted(std::string_view(endMark_).substr(0, endSeen_));
  endSeen_ = c == endMark_[0] ? 1 : 0;
  if (endSeen_ == 0) addPasted(std::string_view(&c, 1));
}

void KeyDecoder::pasteTailByte(std::uint8_t b, Keys& out) {
  tail_.push_back(static_cast<char>(b));
  if (tail_ == introducer_ + std::string(kStartParameters)) {
    std::string introducer = introducer_;
    endPaste(out);
    startPaste(std::move(introducer));
  } else if (tail_.ends_with(endMark_)) {
    // The end mark held was pasted text, and so was what followed it; this
    // one is the end now.
    addPasted(endMark_);
    addPasted(std::string_view(tail_).substr(0, tail_.size() - endMark_.size()));
    tail_.clear();
  } else if (tail_.size() > kMaxPaste) {
    addPasted(endMark_);
    addPasted(tail_);
    tail_.clear();
    state_ = State::kPaste;
  }
}

// --- waits ---

KeyDecoder::Millis KeyDecoder::wait() const {
  switch (state_) {
    case State::kPaste: return kPasteTimeout;
    case State::kString: return stringLength_ > kMaxReplyLength ? escapeWait_ : kReplyTimeout;
    case State::kCsiTail: return kReplyTimeout;
    case State::kEscape: return holdingReply() ? kReplyTimeout : escapeWait_;
    case State::kGround:
    case State::kUtf8:
    case State::kPasteTail: break;
  }
  return escapeWait_;
}

void KeyDecoder::expireOnce(Keys& out) {
  switch (state_) {
    case State::kPasteTail: {
      // The input paused: the end mark held was the paste's, and what followed
      // it is keys.
      const std::string tail = tail_;
      endPaste(out);
      replay(tail, out);
      return;
    }
    case State::kPaste:
      // The end mark never came: what of it arrived was pasted text.
      addPasted(std::string_view(endMark_).substr(0, endSeen_));
      endPaste(out);
      return;
    case State::kEscape: expireEscape(out); return;
    case State::kGround:
    case State::kUtf8:
    case State::kString:
    case State::kCsiTail: toGround(); return;
  }
}

}  // namespace morvante
