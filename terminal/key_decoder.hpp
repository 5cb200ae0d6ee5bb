// The terminal key decoder: a pure state machine, bytes with their arrival times
// in, keys and pastes out. It knows nothing of the terminal it serves beyond the
// sequences it is given. It is a plain value: a copy decodes on its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace morvante {

class KeyDecoder {
 public:
  using Millis = std::int64_t;
  // How long a lone Escape waits for the rest of a sequence, unless ESCDELAY
  // says otherwise. A person cannot type the second byte within this; a terminal
  // sends a whole sequence in one write.
  static constexpr Millis kEscapeTimeout = 50;
  // A bracketed paste that stops arriving for this long without its end mark
  // ends there: a terminal sends a paste in one burst, and a lost end mark must
  // not leave every later key inside the paste.
  static constexpr Millis kPasteTimeout = 1000;
  // Once a terminal's reply or report has begun (a control string, a CSI), its
  // rest is swallowed up to its end, though it pause this long between bytes:
  // replies over a slow link arrive in pieces, and a tail typed as keys would
  // change the stack.
  static constexpr Millis kReplyTimeout = 1000;
  // A control string longer than this is no reply: from here on it ends at a
  // pause of the Escape wait, so that a runaway stream cannot hold the keys.
  static constexpr std::size_t kMaxReplyLength = std::size_t{1} << 20;

  // Seeded with the built-in sequence tables of every terminal family.
  explicit KeyDecoder(Millis escapeTimeout = kEscapeTimeout);

  // Adds (or overrides) one sequence, e.g. a string from the terminal's terminfo.
  void addSequence(const std::string& bytes, Key key);

  // One byte that arrived at `arrivedAt`; completed keys are appended to `out`.
  // A byte never ends a wait by itself: however late it is fed, it continues what
  // is held, because the caller found it pending before the wait was given up.
  void feed(std::uint8_t byte, Millis arrivedAt, std::vector<KeyEvent>& out);

  // While something is held: the time at which it resolves if no byte comes,
  // counted from the arrival of the last byte held.
  std::optional<Millis> deadline() const;

  // Gives up the wait once the deadline has passed. Call it only when no input
  // is pending: bytes already there belong to what is held. A lone Escape
  // becomes the Escape key, Escape and a letter becomes Alt+letter, a paste cut
  // short comes out as far as it came (its first kMaxPaste + 1 bytes), the bytes
  // held after a paste's end mark become the keys they are, anything else that
  // is not a known key is swallowed.
  void expire(Millis now, std::vector<KeyEvent>& out);

 private:
  using Keys = std::vector<KeyEvent>;
  enum class State : std::uint8_t {
    kGround,     // nothing held
    kUtf8,       // inside a UTF-8 character, which is swallowed
    kEscape,     // an escape sequence that may still grow into a key
    kString,     // a control string, swallowed up to its end
    kCsiTail,    // a CSI too long to be a key, swallowed up to its final byte
    kPaste,      // a bracketed paste, collected
    kPasteTail,  // bytes after a paste's end mark, until it is known to be the end
  };

  void addTo(const std::string& bytes, Key key);
  void step(std::uint8_t b, Keys& out);
  void replay(std::string_view bytes, Keys& out);
  void emit(KeyEvent event, Keys& out);
  void emitAlt(char c, Keys& out);

  // One function per state: the transition a byte makes from it.
  void groundByte(std::uint8_t b, Keys& out);
  void utf8Byte(std::uint8_t b, Keys& out);
  void escapeByte(std::uint8_t b, Keys& out);
  void stringByte(std::uint8_t b, Keys& out);
  void csiTailByte(std::uint8_t b, Keys& out);
  void pasteByte(std::uint8_t b);
  void pasteTailByte(std::uint8_t b, Keys& out);

  // The shapes an escape sequence can take while it is held.
  void c1Control(std::uint8_t b, std::string_view asSent);
  void secondByte(std::uint8_t b, Keys& out);
  void altOrString(std::uint8_t b, Keys& out);
  void metaPrefixed(std::uint8_t b, Keys& out);
  void grammarByte(std::uint8_t b, std::string_view body, Keys& out);
  void flushMatch(Keys& out);

  void toGround();
  void enterString();
  void startPaste(std::string introducer);
  void addPasted(std::string_view bytes);
  void endPaste(Keys& out);
  void noteUtf8Lead(std::uint8_t lead);
  bool holdingReply() const;
  Millis wait() const;
  void expireOnce(Keys& out);
  void expireEscape(Keys& out);

  Millis escapeWait_;
  std::map<std::string, Key> sequences_;  // starting with ESC
  std::set<std::string> prefixes_;            // proper prefixes of `sequences_`
  std::map<std::uint8_t, Key> singles_;   // single bytes that are not their own key

  State state_ = State::kGround;
  Millis lastByteAt_ = 0;
  // kEscape: the bytes held, as a 7-bit sequence, and the longest known key
  // they start with.
  std::string held_;
  std::size_t matchLength_ = 0;
  Key matchKey_ = Key::named(KeyName::kEscape);  // read only while matchLength_ > 0
  // How the CSI held was introduced: ESC [, the 8-bit CSI, or the 8-bit CSI
  // written in UTF-8. A paste's end mark is looked for in its start's form.
  std::string introducer_;
  // kUtf8 and kString: the continuation bytes still due, and whether the
  // character due may be a C1 control.
  int utf8Left_ = 0;
  bool c1Lead_ = false;
  // kString: an ESC seen (ST if '\' follows), and the string's length so far.
  bool stringEscape_ = false;
  std::size_t stringLength_ = 0;
  // kPaste and kPasteTail: the text so far (at most kMaxPaste + 1 bytes), its
  // end mark, how much of that is matched, and the bytes after an end mark.
  std::string paste_;
  std::string endMark_;
  std::size_t endSeen_ = 0;
  std::string tail_;
};

}  // namespace morvante
