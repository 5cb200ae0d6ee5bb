// The terminfo key capabilities and their keys, as data.
#include "terminal/terminfo_keys.hpp"

#include "terminal/key_sequences.hpp"

namespace morvante {
namespace {

constexpr TerminfoKey kKeys[] = {
    {"kf1", kScanF1},     {"kf2", kScanF2},      {"kf3", kScanF3},     {"kf4", kScanF4},
    {"kf5", kScanF5},     {"kf6", kScanF6},      {"kf7", kScanF7},     {"kf8", kScanF8},
    {"kf9", kScanF9},     {"kf10", kScanF10},    {"kf11", kScanF11},   {"kf12", kScanF12},
    {"kcuu1", kScanUp},   {"kcud1", kScanDown},  {"kcub1", kScanLeft}, {"kcuf1", kScanRight},
    {"khome", kScanHome}, {"kend", kScanEnd},    {"kpp", kScanPgUp},   {"knp", kScanPgDn},
    {"kich1", kScanIns},  {"kdch1", kScanDel},
    {"kent", 0, '\r'},    {"kbs", 0, '\b'},
};

}  // namespace

KeyText TerminfoKey::keyText() const { return scanCode != 0 ? extendedKey(scanCode) : KeyText(1, character); }

std::span<const TerminfoKey> terminfoKeys() { return kKeys; }

bool takesTerminfoString(const TerminfoKey& key, const std::string& bytes) {
  const bool escapeLed = bytes.size() >= 2 && bytes[0] == '\x1b';
  const bool backspaceByte = bytes.size() == 1 && key.character == '\b';
  return escapeLed || backspaceByte;
}

void addTerminfoKeys(KeyDecoder& decoder, const std::function<std::string(const char*)>& lookup) {
  for (const TerminfoKey& key : kKeys) {
    const std::string bytes = lookup(key.capability);
    if (takesTerminfoString(key, bytes)) decoder.addSequence(bytes, key.keyText());
  }
}

}  // namespace morvante
