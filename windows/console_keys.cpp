// Key events to keys. Alt is Alt only without Ctrl: Ctrl+Alt is AltGr, which
// types the layout's characters (@, {, \ on many layouts) through uChar.
#include "windows/console_keys.hpp"

#include <string>

#include "console/cp437.hpp"

namespace morvante {
namespace {

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool altAlone(const KEY_EVENT_RECORD& e) { return (e.dwControlKeyState & kAlt) && !(e.dwControlKeyState & kCtrl); }

// The keys the console names by their virtual-key code alone.
std::optional<Key> namedKey(WORD vk) {
  if (vk >= VK_F1 && vk <= VK_F12) return Key::function(vk - VK_F1 + 1);
  switch (vk) {
    case VK_UP: return Key::named(KeyName::kUp);
    case VK_DOWN: return Key::named(KeyName::kDown);
    case VK_LEFT: return Key::named(KeyName::kLeft);
    case VK_RIGHT: return Key::named(KeyName::kRight);
    case VK_HOME: return Key::named(KeyName::kHome);
    case VK_END: return Key::named(KeyName::kEnd);
    case VK_PRIOR: return Key::named(KeyName::kPageUp);
    case VK_NEXT: return Key::named(KeyName::kPageDown);
    case VK_INSERT: return Key::named(KeyName::kInsert);
    case VK_DELETE: return Key::named(KeyName::kDelete);
    case VK_RETURN: return Key::named(KeyName::kEnter);
    case VK_BACK: return Key::named(KeyName::kBackspace);
    case VK_ESCAPE: return Key::named(KeyName::kEscape);
    case VK_TAB: return Key::named(KeyName::kTab);
    default: return std::nullopt;
  }
}

// A character a paste is made of: typed, not a control, no Alt or Ctrl held.
bool isPastedCharacter(const KEY_EVENT_RECORD& e) {
  return e.bKeyDown && e.uChar.UnicodeChar >= 0x20 && !(e.dwControlKeyState & (kAlt | kCtrl));
}

// The characters of the batch's key-down events, a surrogate pair as one
// character; a lone surrogate is dropped.
std::string pastedText(std::span<const INPUT_RECORD> records) {
  std::string text;
  char32_t high = 0;
  for (const INPUT_RECORD& record : records) {
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& e = record.Event.KeyEvent;
    const char32_t c = static_cast<char16_t>(e.uChar.UnicodeChar);
    if (!e.bKeyDown || c == 0) continue;
    if (c >= 0xD800 && c <= 0xDBFF) {
      high = c;
      continue;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (high != 0) appendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
      high = 0;
      continue;
    }
    high = 0;
    for (WORD n = 0; n < (e.wRepeatCount > 0 ? e.wRepeatCount : 1); ++n) appendUtf8(text, c);
    if (text.size() > kMaxPaste) {
      text.resize(kMaxPaste + 1);
      break;
    }
  }
  return text;
}

}  // namespace

std::optional<Key> keyFromEvent(const KEY_EVENT_RECORD& e) {
  if (!e.bKeyDown) return std::nullopt;
  if (const auto named = namedKey(e.wVirtualKeyCode)) return named;
  const auto c = static_cast<char16_t>(e.uChar.UnicodeChar);
  if (altAlone(e)) {
    // The layout's character where it gives one, else the key's own letter or
    // digit (Alt+1 has no character on some layouts).
    char base = 0;
    if (c > 0x20 && c < 0x7f) base = static_cast<char>(c);
    else if ((e.wVirtualKeyCode >= '0' && e.wVirtualKeyCode <= '9') || (e.wVirtualKeyCode >= 'A' && e.wVirtualKeyCode <= 'Z'))
      base = static_cast<char>(e.wVirtualKeyCode);
    return altKey(base);
  }
  if (c >= 1 && c < 0x7f) return Key::character(static_cast<unsigned char>(c));
  return std::nullopt;
}

std::vector<KeyEvent> keysFromRecords(std::span<const INPUT_RECORD> records) {
  int characters = 0;
  for (const INPUT_RECORD& record : records)
    if (record.EventType == KEY_EVENT && isPastedCharacter(record.Event.KeyEvent)) ++characters;
  if (characters >= kBurstCharacters) return {Paste{pastedText(records)}};
  std::vector<KeyEvent> keys;
  for (const INPUT_RECORD& record : records) {
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& e = record.Event.KeyEvent;
    if (const auto key = keyFromEvent(e))
      for (WORD n = 0; n < (e.wRepeatCount > 0 ? e.wRepeatCount : 1); ++n) keys.push_back(*key);
  }
  return keys;
}

}  // namespace morvante
