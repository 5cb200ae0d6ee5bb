// The terminal key decoder: a pure state machine, bytes and a clock in, key texts
// out. It knows nothing of the terminal it serves beyond the sequences it is given.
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
  // How long a lone Escape waits for the rest of a sequence. A person cannot type
  // the second byte within this; a terminal sends a whole sequence in one write.
  static constexpr Millis kEscapeTimeout = 25;

  // Seeded with the built-in sequence tables of every terminal family.
  explicit KeyDecoder(Millis escapeTimeout = kEscapeTimeout);

  // Adds (or overrides) one sequence, e.g. a string from the terminal's terminfo.
  void addSequence(const std::string& bytes, const KeyText& key);

  // One byte received at time `now`; completed keys are appended to `out`.
  void feed(std::uint8_t byte, Millis now, std::vector<KeyText>& out);

  // While a partial sequence is held: the time at which it resolves if no byte comes.
  std::optional<Millis> deadline() const;

  // Resolves a held partial sequence whose deadline has passed: a lone Escape
  // becomes key 27, Escape and a letter becomes Alt+letter, anything else that is
  // not a known key is swallowed.
  void expire(Millis now, std::vector<KeyText>& out);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace morvante
