// Windows console input records as the program's keys: one function from a
// KEY_EVENT_RECORD to a typed key, and the reading of a whole batch of records,
// in which a burst of typed characters is a paste.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <vector>

#include "console/key.hpp"

namespace morvante {

// The key a key-down event stands for: F1-F12, the cursor and editing keys,
// Enter, Backspace, Escape, Tab, Alt+1 to Alt+8 as F1 to F8, Alt+letter, and
// the character the keyboard layout gives (uChar) where it is ASCII. None for a
// key release, a lone modifier, or a character outside ASCII, which no key of
// the calculator is.
std::optional<Key> keyFromEvent(const KEY_EVENT_RECORD& event);

// Several printable characters in one batch are a paste: the console (Wine's,
// and Windows' without virtual-terminal input) delivers a paste as key events,
// with no marks, all at once, where a person's keys come one read at a time.
inline constexpr int kBurstCharacters = 2;

// The events of one batch of input records: a paste as one Paste (its
// characters and line ends, UTF-8, at most kMaxPaste + 1 bytes so that a
// longer one is refused whole), otherwise each key in turn, a repeat count as
// that many keys. Records other than keys are skipped.
std::vector<KeyEvent> keysFromRecords(std::span<const INPUT_RECORD> records);

}  // namespace morvante
