// The byte sequences terminals send for the keys the program knows, as data,
// grouped by the terminal family that sends them, and the PC scan codes they map to.
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"

namespace morvante {

// PC keyboard scan codes of the extended keys (the second character of their key
// text). F1..F10 run 59..68 in one block; F11 and F12 came later and sit apart.
enum ScanCode : int {
  kScanF1 = 59, kScanF2, kScanF3, kScanF4, kScanF5, kScanF6, kScanF7, kScanF8, kScanF9, kScanF10,
  kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
  kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82, kScanDel = 83,
  kScanF11 = 133, kScanF12 = 134,
};

// The key text of an extended key: code 0, then the scan code.
KeyText extendedKey(int scanCode);

struct KeySequence {
  std::string_view family;  // the terminals that send it
  std::string_view bytes;
  int scanCode;             // the extended key, or 0 for a character key
  char character = 0;       // the character key when scanCode is 0
  KeyText keyText() const { return scanCode != 0 ? extendedKey(scanCode) : KeyText(1, character); }
};

// Every family's sequences. A sequence may appear under several families; it
// then means the same key in each.
std::span<const KeySequence> builtInKeySequences();

// Alt+letter arrives as Escape then the letter; the key text is the letter key's
// scan code, the same for either case. Alt+1 to Alt+8 arrive the same way and
// stand for F1 to F8, for terminals that keep the function keys to themselves.
// 0 for a character with no Alt key.
int altScanCode(char c);

}  // namespace morvante
