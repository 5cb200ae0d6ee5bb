// Key scripts: what each name stands for, and what the reader refuses.
#include "replay/key_script.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvante {
namespace {

// Takes an int so that the tables below can hold plain numbers. The cast keeps only the low eight
// bits, so codes must stay within 0 to 255.
KeyEvent ext(int code) { return Key::extended(static_cast<std::uint8_t>(code)); }
KeyEvent chr(int code) { return Key::character(static_cast<unsigned char>(code)); }

TEST(KeyScript, EachKeyNameGivesItsKey) {
  struct Case {
    const char* script;
    KeyEvent key;
  };
  // Scan codes do not run on evenly: F1 to F10 are 59 to 68, but F11 jumps to 133. Several names
  // may give one key: <Ctrl-a> and <code 1> are both character 1, and Alt ignores the letter's
  // case. A literal "<" has to be written <lt>, since the bare sign opens a name, while ">" types
  // itself.
  const std::vector<Case> cases = {
      {"<Enter>", chr(13)}, {"<Esc>", chr(27)},   {"<BS>", chr(8)},     {"<Tab>", chr(9)},
      {"<Up>", ext(72)},    {"<Down>", ext(80)},  {"<Left>", ext(75)},  {"<Right>", ext(77)},
      {"<Home>", ext(71)},  {"<End>", ext(79)},   {"<PgUp>", ext(73)},  {"<PgDn>", ext(81)},
      {"<Ins>", ext(82)},   {"<Del>", ext(83)},   {"<F1>", ext(59)},    {"<F8>", ext(66)},
      {"<F10>", ext(68)},   {"<F11>", ext(133)},  {"<F12>", ext(134)},  {"<Alt-q>", ext(16)},
      {"<Alt-p>", ext(25)}, {"<Alt-a>", ext(30)}, {"<Alt-l>", ext(38)}, {"<Alt-z>", ext(44)},
      {"<Alt-x>", ext(45)}, {"<Alt-X>", ext(45)}, {"<Alt-v>", ext(47)}, {"<Alt-m>", ext(50)},
      {"<Ctrl-a>", chr(1)}, {"<Ctrl-c>", chr(3)}, {"<Ctrl-z>", chr(26)}, {"<lt>", chr('<')},
      {"<code 1>", chr(1)}, {"<code 255>", chr(255)}, {"<ext 0>", ext(0)}, {"<ext 45>", ext(45)},
      {"<ext 255>", ext(255)}, {" ", chr(' ')}, {"~", chr('~')}, {">", chr('>')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const KeyScript s = parseKeyScript(c.script);
    // The streamed message is evaluated only when the assertion fails, so the error is read only
    // when there is one.
    ASSERT_FALSE(s.error) << *s.error;
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(s.keys[0], c.key);
  }
}

TEST(KeyScript, EveryAltLetterHasTheScanCodeOfItsKeyboardPosition) {
  // The letters follow the keyboard's rows and pair with codes by index, so both lists must keep
  // the same order and length. The codes run on within a row and jump between rows: p is 25, a is
  // 30, l is 38, z is 44.
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(std::string(1, letters[i]));
    const auto lower = keyForName(std::string("Alt-") + letters[i]);
    // In ASCII a capital is 32 below its small letter.
    const auto upper = keyForName(std::string("Alt-") + static_cast<char>(letters[i] - 32));
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(*lower, ext(codes[i]));
    EXPECT_EQ(*upper, ext(codes[i]));
  }
}

TEST(KeyScript, LineEndsAreIgnoredAndPlainCharactersTypeThemselves) {
  // The raw CR and LF give no key, so a script can be broken over lines; only <Enter> gives
  // character 13.
  const KeyScript s = parseKeyScript("12\r\n<Enter>\n3+");
  ASSERT_FALSE(s.error);
  EXPECT_EQ(s.keys, (std::vector<KeyEvent>{chr('1'), chr('2'), chr(13), chr('3'), chr('+')}));
  EXPECT_TRUE(parseKeyScript("").keys.empty());
}

TEST(KeyScript, PasteHoldsTheCharactersOfTheKeysBetweenItsMarks) {
  // A whole paste becomes one event between the keys 1 and 3, with names inside turned into their
  // characters: <Enter> into \r, <lt> into "<", <Esc> into 0x1B, <code 9> into a tab. The empty
  // paste adds no event.
  const KeyScript s = parseKeyScript("1<paste> -2<Enter><lt><Esc><code 9></paste><paste></paste>3");
  ASSERT_FALSE(s.error) << *s.error;
  EXPECT_EQ(s.keys, (std::vector<KeyEvent>{chr('1'), Paste{" -2\r<\x1b\t"}, chr('3')}));
}

TEST(KeyScript, RefusesWhatIsNotAKeyAndNamesIt) {
  struct Case {
    const char* script;
    const char* named;  // the message must contain this
  };
  // Names other than the Alt and Ctrl letters are case-sensitive, so <enter> is refused. A raw tab
  // is refused as code 9, although <Tab> gives that same character. An arrow inside a paste is an
  // extended key and has no character to add.
  const Case cases[] = {
      {"<Foo>", "Foo"},        {"<enter>", "enter"},    {"<F0>", "F0"},
      {"<F13>", "F13"},        {"<code 0>", "code 0"},  {"<code 256>", "code 256"},
      {"<ext 256>", "ext 256"}, {"<Alt-1>", "Alt-1"},   {"<Ctrl-ab>", "Ctrl-ab"},
      {"12<Enter", "<Enter"},  {"<", "<"},              {"1\t2", "code 9"},
      {"\x7f", "code 127"},    {"<>", "<>"},
      {"<paste><Up></paste>", "extended"}, {"</paste>", "</paste>"},
      {"<paste>1<paste>", "<paste>"}, {"<paste>12", "not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const KeyScript s = parseKeyScript(c.script);
    ASSERT_TRUE(s.error);
    EXPECT_NE(s.error->find(c.named), std::string::npos) << *s.error;
  }
}

// However many digits it has, a numbered key is out of range, not a name left
// open; a name that runs on without its ">" still is one.
TEST(KeyScript, ANumberedKeyOutOfRangeIsCalledThatAtAnyLength) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Offsets count from zero, so the name after "1" is at offset 1. Long names are cut to 17
  // characters: "<code " and eleven digits, or "<ext " and twelve. The long <ext> row has the
  // value 1 but is still refused for its length. The last row does have a ">", but the x among its
  // digits means it is not a numbered key, so it is reported as unterminated.
  const Case cases[] = {
      {"1<code 0>", "<code 0> at offset 1 is out of range: <code N> takes N from 1 to 255"},
      {"<code 256>", "<code 256> at offset 0 is out of range: <code N> takes N from 1 to 255"},
      {"<ext 256>", "<ext 256> at offset 0 is out of range: <ext N> takes N from 0 to 255"},
      {"<code 99999999999999999999999>",
       "<code 99999999999...> at offset 0 is out of range: <code N> takes N from 1 to 255"},
      {"<ext 0000000000000000000000001>",
       "<ext 000000000000...> at offset 0 is out of range: <ext N> takes N from 0 to 255"},
      {"<code 99999999999999999999999", "unterminated key name at offset 0: \"<code 99999999999\""},
      {"<code 99999999999x>", "unterminated key name at offset 0: \"<code 99999999999\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const KeyScript s = parseKeyScript(c.script);
    ASSERT_TRUE(s.error);
    // The whole message is compared here, so any change of wording has to be made in the table
    // too.
    EXPECT_EQ(*s.error, c.message);
  }
}

}  // namespace
}  // namespace morvante
