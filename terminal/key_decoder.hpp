// The terminal key decoder: a pure state machine, bytes with their arrival times
// in, key texts out. It knows nothing of the terminal it serves beyond the
// sequences it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"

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
  void addSequence(const std::string& bytes, const KeyText& key);

  // One byte that arrived at `arrivedAt`; completed keys are appended to `out`.
  // A byte never ends a wait by itself: however late it is fed, it continues what
  // is held, because the caller found it pending before the wait was given up.
  void feed(std::uint8_t byte, Millis arrivedAt, std::vector<KeyText>& out);

  // While something is held: the time at which it resolves if no byte comes,
  // counted from the arrival of the last byte held.
  std::optional<Millis> deadline() const;

  // Gives up the wait once the deadline has passed. Call it only when no input
  // is pending: bytes already there belong to what is held. A lone Escape
  // becomes key 27, Escape and a letter becomes Alt+letter, a paste cut short
  // comes out as far as it came (its first kMaxPaste + 1 bytes), anything else
  // that is not a known key is swallowed.
  void expire(Millis now, std::vector<KeyText>& out);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace morvante
