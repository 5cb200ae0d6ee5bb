// The terminfo key capabilities and their keys, as data.
#include "terminal/terminfo_keys.hpp"

namespace morvante {
namespace {

// Pairs capability names with keys in one constant table and walks it to teach a key decoder a
// terminal's own strings: each name goes to the caller's lookup, the answer through a filter, and
// what passes into the decoder.
constexpr Key named(KeyName name) { return Key::named(name); }

constexpr TerminfoKey kKeys[] = {
    {"kf1", Key::function(1)},          {"kf2", Key::function(2)},
    {"kf3", Key::function(3)},          {"kf4", Key::function(4)},
    {"kf5", Key::function(5)},          {"kf6", Key::function(6)},
    {"kf7", Key::function(7)},          {"kf8", Key::function(8)},
    {"kf9", Key::function(9)},          {"kf10", Key::function(10)},
    {"kf11", Key::function(11)},        {"kf12", Key::function(12)},
    {"kcuu1", named(KeyName::kUp)},     {"kcud1", named(KeyName::kDown)},
    {"kcub1", named(KeyName::kLeft)},   {"kcuf1", named(KeyName::kRight)},
    {"khome", named(KeyName::kHome)},   {"kend", named(KeyName::kEnd)},
    {"kpp", named(KeyName::kPageUp)},   {"knp", named(KeyName::kPageDown)},
    {"kich1", named(KeyName::kInsert)}, {"kdch1", named(KeyName::kDelete)},
    {"kent", named(KeyName::kEnter)},   {"kbs", named(KeyName::kBackspace)},
};

}  // namespace

// The view is of an array with static storage, so it stays valid after the call.
std::span<const TerminfoKey> terminfoKeys() { return kKeys; }

bool takesTerminfoString(const TerminfoKey& key, const std::string& bytes) {
  // Two bytes at least, so a lone Escape fails here, as does the empty string of an absent
  // capability.
  const bool escapeLed = bytes.size() >= 2 && bytes[0] == '\x1b';
  // Any single byte will do for Backspace: ^H passes for kbs but not for kcub1.
  const bool backspaceByte = bytes.size() == 1 && key.key == Key::named(KeyName::kBackspace);
  return escapeLed || backspaceByte;
}

void addTerminfoKeys(KeyDecoder& decoder, const std::function<std::string(const char*)>& lookup) {
  for (const TerminfoKey& key : kKeys) {
    const std::string bytes = lookup(key.capability);
    if (takesTerminfoString(key, bytes)) decoder.addSequence(bytes, key.key);
  }
}

}  // namespace morvante
