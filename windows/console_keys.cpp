// Key events to keys. Alt is Alt only without Ctrl: Ctrl+Alt is AltGr, which
// types the layout's characters (@, {, \ on many layouts) through uChar.
#include "windows/console_keys.hpp"

#include <string>

#include "console/cp437.hpp"
#include "console/key_codes.hpp"

namespace morvante {
namespace {

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool altAlone(const KEY_EVENT_RECORD& e) { return (e.dwControlKeyState & kAlt) && !(e.dwControlKeyState & kCtrl); }

std::optional<int> namedScanCode(WORD vk) {
  if (vk >= VK_F1 && vk <= VK_F10) return kScanF1 + (vk - VK_F1);
  switch (vk) {
    case VK_F11: return kScanF11;
    case VK_F12: return kScanF12;
    case VK_UP: return kScanUp;
    case VK_DOWN: return kScanDown;
    case VK_LEFT: return kScanLeft;
    case VK_RIGHT: return kScanRight;
    case VK_HOME: return kScanHome;
    case VK_END: return kScanEnd;
    case VK_PRIOR: return kScanPgUp;
    case VK_NEXT: return kScanPgDn;
    case VK_INSERT: return kScanIns;
    case VK_DELETE: return kScanDel;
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

std::optional<KeyText> keyFromEvent(const KEY_EVENT_RECORD& e) {
  if (!e.bKeyDown) return std::nullopt;
  if (const auto scan = namedScanCode(e.wVirtualKeyCode)) return extendedKey(*scan);
  switch (e.wVirtualKeyCode) {
    case VK_RETURN: return KeyText(1, '\r');
    case VK_BACK: return KeyText(1, '\b');
    case VK_ESCAPE: return KeyText(1, '\x1b');
    case VK_TAB: return KeyText(1, '\t');
    default: break;
  }
  const auto c = static_cast<char16_t>(e.uChar.UnicodeChar);
  if (altAlone(e)) {
    // The layout's character where it gives one, else the key's own letter or
    // digit (Alt+1 has no character on some layouts).
    char base = 0;
    if (c > 0x20 && c < 0x7f) base = static_cast<char>(c);
    else if ((e.wVirtualKeyCode >= '0' && e.wVirtualKeyCode <= '9') || (e.wVirtualKeyCode >= 'A' && e.wVirtualKeyCode <= 'Z'))
      base = static_cast<char>(e.wVirtualKeyCode);
    if (const int scan = altScanCode(base)) return extendedKey(scan);
    return std::nullopt;
  }
  if (c >= 1 && c < 0x7f) return KeyText(1, static_cast<char>(c));
  return std::nullopt;
}

std::vector<KeyText> keysFromRecords(std::span<const INPUT_RECORD> records) {
  int characters = 0;
  for (const INPUT_RECORD& record : records)
    if (record.EventType == KEY_EVENT && isPastedCharacter(record.Event.KeyEvent)) ++characters;
  if (characters >= kBurstCharacters) return {pasteKey(pastedText(records))};
  std::vector<KeyText> keys;
  for (const INPUT_RECORD& record : records) {
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& e = record.Event.KeyEvent;
    if (const auto key = keyFromEvent(e))
      for (WORD n = 0; n < (e.wRepeatCount > 0 ? e.wRepeatCount : 1); ++n) keys.push_back(*key);
  }
  return keys;
}

}  // namespace morvante
