// Key events as the Windows console delivers them, and the keys they become:
// each kind of key once, the Alt and AltGr cases that are easy to get wrong,
// and a burst of characters read as a paste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.hpp"
#include "windows/console_keys.hpp"

namespace morvante {
namespace {

INPUT_RECORD key(WORD vk, wchar_t ch, DWORD state = 0, bool down = true, WORD repeat = 1) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = down;
  r.Event.KeyEvent.wRepeatCount = repeat;
  r.Event.KeyEvent.wVirtualKeyCode = vk;
  r.Event.KeyEvent.uChar.UnicodeChar = ch;
  r.Event.KeyEvent.dwControlKeyState = state;
  return r;
}

TEST(WindowsKeys, EachKindOfKeyBecomesTheKeyTheTerminalWouldGive) {
  struct Row {
    const char* what;
    INPUT_RECORD event;
    std::optional<KeyText> expected;
  };
  const Row rows[] = {
      {"F1", key(VK_F1, 0), extendedKey(kScanF1)},
      {"F10", key(VK_F10, 0), extendedKey(kScanF10)},
      {"F12", key(VK_F12, 0), extendedKey(kScanF12)},
      {"cursor up", key(VK_UP, 0), extendedKey(kScanUp)},
      {"cursor down", key(VK_DOWN, 0), extendedKey(kScanDown)},
      {"Enter", key(VK_RETURN, L'\r'), KeyText(1, '\r')},
      {"Backspace", key(VK_BACK, L'\b'), KeyText(1, '\b')},
      {"Escape", key(VK_ESCAPE, 0x1b), KeyText(1, '\x1b')},
      {"a digit", key('7', L'7'), KeyText(1, '7')},
      {"a shifted letter", key('H', L'H', SHIFT_PRESSED), KeyText(1, 'H')},
      {"the layout's own character (AZERTY: the key of 1 gives &)", key('1', L'&'), KeyText(1, '&')},
      {"Ctrl+L, a key as on the terminal", key('L', 12, LEFT_CTRL_PRESSED), KeyText(1, '\x0c')},
      {"Alt+1 is F1", key('1', L'1', LEFT_ALT_PRESSED), extendedKey(kScanF1)},
      {"Alt+8 is F8", key('8', L'8', RIGHT_ALT_PRESSED), extendedKey(kScanF8)},
      {"Alt+1 with no character from the layout", key('1', 0, LEFT_ALT_PRESSED), extendedKey(kScanF1)},
      {"AltGr (Ctrl+Alt) types the layout's character", key('Q', L'@', LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED),
       KeyText(1, '@')},
      {"a key release", key('7', L'7', 0, false), std::nullopt},
      {"a lone Shift", key(VK_SHIFT, 0, SHIFT_PRESSED), std::nullopt},
      {"a letter outside ASCII", key(0xDE, L'\u00e9'), std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(keyFromEvent(row.event.Event.KeyEvent), row.expected) << row.what;
}

TEST(WindowsKeys, KeysReadOneAtATimeStayKeysAndARepeatCountRepeats) {
  const std::vector<INPUT_RECORD> typed = {key('2', L'2'), key('2', L'2', 0, false), key(VK_RETURN, L'\r'),
                                           key(VK_UP, 0, 0, true, 3)};
  const std::vector<KeyText> expected = {"2", "\r", extendedKey(kScanUp), extendedKey(kScanUp),
                                         extendedKey(kScanUp)};
  EXPECT_EQ(keysFromRecords(typed), expected);
  // One character alone in a read is typed, even with other keys about it.
  EXPECT_EQ(keysFromRecords(std::vector<INPUT_RECORD>{key('5', L'5'), key(VK_F5, 0)}),
            (std::vector<KeyText>{"5", extendedKey(kScanF5)}));
}

TEST(WindowsKeys, ABurstOfCharactersInOneReadIsOnePaste) {
  // As Wine delivers "12.5" and a line end pasted: key down and up for each.
  std::vector<INPUT_RECORD> burst;
  for (wchar_t c : std::wstring(L"12.5\r")) {
    const WORD vk = c == L'\r' ? VK_RETURN : static_cast<WORD>(c);
    burst.push_back(key(vk, c));
    burst.push_back(key(vk, c, 0, false));
  }
  EXPECT_EQ(keysFromRecords(burst), std::vector<KeyText>{pasteKey("12.5\r")});
  // Text outside ASCII is kept as UTF-8, a surrogate pair as one character, so
  // that the paste rules see what was pasted and refuse it.
  const std::vector<INPUT_RECORD> wide = {key(0, L'\u00b5'), key(0, 0xD83D), key(0, 0xDE00), key(0, L'1')};
  EXPECT_EQ(keysFromRecords(wide), std::vector<KeyText>{pasteKey("\u00b5\U0001F600" "1")});
}

TEST(WindowsKeys, APastePastTheLimitIsCutOneByteBeyondItSoThatItIsRefusedWhole) {
  std::vector<INPUT_RECORD> burst(kMaxPaste + 10, key('1', L'1'));
  const std::vector<KeyText> keys = keysFromRecords(burst);
  ASSERT_EQ(keys.size(), 1u);
  ASSERT_TRUE(isPaste(keys[0]));
  EXPECT_EQ(pastedText(keys[0]).size(), kMaxPaste + 1);
  burst.resize(kMaxPaste);
  EXPECT_EQ(pastedText(keysFromRecords(burst)[0]).size(), kMaxPaste);
}

}  // namespace
}  // namespace morvante
