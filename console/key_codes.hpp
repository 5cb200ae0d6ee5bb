// The keys every console backend delivers, by the PC scan codes of the
// extended keys: one vocabulary for the terminal's byte sequences and for the
// Windows console's key events.
#pragma once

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

// Alt+letter is the letter key's scan code, the same for either case (a
// terminal sends Escape then the letter). Alt+1 to Alt+8 stand for F1 to F8,
// for terminals that keep the function keys to themselves. 0 for a character
// with no Alt key.
int altScanCode(char c);

}  // namespace morvante
