// Key events as the Windows console delivers them, and the keys they become:
// each kind of key once, the Alt and AltGr cases that are easy to get wrong,
// and a burst of characters read as a paste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key.hpp"
#include "windows/console_keys.hpp"

namespace morvante {
namespace {

constexpr Key kF1 = Key::function(1);
constexpr Key kUp = Key::named(KeyName::kUp);
Key typed(char c) { return Key::character(static_cast<unsigned char>(c)); }
KeyEvent paste(std::string text) { return Paste{std::move(text)}; }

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
    std::optional<Key> expected;
  };
  const Row rows[] = {
      {"F1", key(VK_F1, 0), kF1},
      {"F10", key(VK_F10, 0), Key::function(10)},
      {"F12", key(VK_F12, 0), Key::function(12)},
      {"cursor up", key(VK_UP, 0), kUp},
      {"Page Down", key(VK_NEXT, 0), Key::named(KeyName::kPageDown)},
      {"Enter", key(VK_RETURN, L'\r'), Key::named(KeyName::kEnter)},
      {"Backspace", key(VK_BACK, L'\b'), Key::named(KeyName::kBackspace)},
      {"Escape", key(VK_ESCAPE, 0x1b), Key::named(KeyName::kEscape)},
      {"a digit", key('7', L'7'), typed('7')},
      {"a shifted letter", key('H', L'H', SHIFT_PRESSED), typed('H')},
      {"the layout's own character (AZERTY: the key of 1 gives &)", key('1', L'&'), typed('&')},
      {"Ctrl+L, a key as on the terminal", key('L', 12, LEFT_CTRL_PRESSED), typed('\x0c')},
      {"Alt+1 is F1", key('1', L'1', LEFT_ALT_PRESSED), kF1},
      {"Alt+8 is F8", key('8', L'8', RIGHT_ALT_PRESSED), Key::function(8)},
      {"Alt+1 with no character from the layout", key('1', 0, LEFT_ALT_PRESSED), kF1},
      {"Alt+Q, the PC code of the Q key", key('Q', L'q', LEFT_ALT_PRESSED), Key::extended(16)},
      {"Alt+9 is no key", key('9', L'9', LEFT_ALT_PRESSED), std::nullopt},
      {"AltGr (Ctrl+Alt) types the layout's character", key('Q', L'@', LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED),
       typed('@')},
      {"a key release", key('7', L'7', 0, false), std::nullopt},
      {"a lone Shift", key(VK_SHIFT, 0, SHIFT_PRESSED), std::nullopt},
      {"a letter outside ASCII", key(0xDE, L'\u00e9'), std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(keyFromEvent(row.event.Event.KeyEvent), row.expected) << row.what;
}

TEST(WindowsKeys, KeysReadOneAtATimeStayKeysAndARepeatCountRepeats) {
  const std::vector<INPUT_RECORD> records = {key('2', L'2'), key('2', L'2', 0, false), key(VK_RETURN, L'\r'),
                                             key(VK_UP, 0, 0, true, 3)};
  const std::vector<KeyEvent> expected = {typed('2'), Key::named(KeyName::kEnter), kUp, kUp, kUp};
  EXPECT_EQ(keysFromRecords(records), expected);
  // One character alone in a read is typed, even with other keys about it.
  EXPECT_EQ(keysFromRecords(std::vector<INPUT_RECORD>{key('5', L'5'), key(VK_F5, 0)}),
            (std::vector<KeyEvent>{typed('5'), Key::function(5)}));
}

TEST(WindowsKeys, ABurstOfCharactersInOneReadIsOnePaste) {
  // As Wine delivers "12.5" and a line end pasted: key down and up for each.
  std::vector<INPUT_RECORD> burst;
  for (wchar_t c : std::wstring(L"12.5\r")) {
    const WORD vk = c == L'\r' ? VK_RETURN : static_cast<WORD>(c);
    burst.push_back(key(vk, c));
    burst.push_back(key(vk, c, 0, false));
  }
  EXPECT_EQ(keysFromRecords(burst), std::vector<KeyEvent>{paste("12.5\r")});
  // Text outside ASCII is kept as UTF-8, a surrogate pair as one character, so
  // that the paste rules see what was pasted and refuse it.
  const std::vector<INPUT_RECORD> wide = {key(0, L'\u00b5'), key(0, 0xD83D), key(0, 0xDE00), key(0, L'1')};
  EXPECT_EQ(keysFromRecords(wide), std::vector<KeyEvent>{paste("\u00b5\U0001F600" "1")});
}

TEST(WindowsKeys, APastePastTheLimitIsCutOneByteBeyondItSoThatItIsRefusedWhole) {
  std::vector<INPUT_RECORD> burst(kMaxPaste + 10, key('1', L'1'));
  const std::vector<KeyEvent> keys = keysFromRecords(burst);
  ASSERT_EQ(keys.size(), 1u);
  ASSERT_NE(keys[0].paste(), nullptr);
  EXPECT_EQ(keys[0].paste()->text, std::string(kMaxPaste + 1, '1'));
  burst.resize(kMaxPaste);
  EXPECT_EQ(keysFromRecords(burst), std::vector<KeyEvent>{paste(std::string(kMaxPaste, '1'))});
}

}  // namespace
}  // namespace morvante
