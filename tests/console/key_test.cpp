// The key vocabulary: every PC code has one name and comes back from it, the Alt
// keys follow the keyboard's letter rows, and keys are equal exactly when the
// PC would have given the same key text.
#include "console/key.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvante {
namespace {

TEST(Key, EveryCodeHasOneNameThatGivesItBack) {
  std::set<std::string> texts;
  for (const KeyWord& w : kKeyWords) {
    SCOPED_TRACE(std::string(w.text));
    EXPECT_TRUE(texts.insert(std::string(w.text)).second) << "a name given twice";
    const Key key = Key::named(w.name);
    EXPECT_EQ(key.name(), w.name);
    EXPECT_EQ(key.ordinary(), !w.extended);
    EXPECT_EQ(key.code(), w.code);
    EXPECT_EQ(keyNamed(w.text), key);
  }
  for (int code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    for (const Key key : {Key::character(static_cast<unsigned char>(code)), Key::extended(static_cast<std::uint8_t>(code))}) {
      const KeyName name = key.name();
      if (name == KeyName::kCharacter) {
        EXPECT_TRUE(key.ordinary());
        EXPECT_EQ(key.character(), code);
      } else if (name == KeyName::kAlt) {
        EXPECT_EQ(Key::alt(key.altLetter()), key);
      } else if (name != KeyName::kExtended) {
        EXPECT_EQ(Key::named(name), key) << "a name that does not give its key back";
      }
    }
  }
  EXPECT_EQ(keyNamed("F0"), std::nullopt);
  EXPECT_EQ(keyNamed("enter"), std::nullopt);
}

TEST(Key, NamedKeysAndTheirCodes) {
  const struct {
    Key key;
    KeyName name;
    int code;
    int function;
  } rows[] = {
      {Key::character('\r'), KeyName::kEnter, 13, 0},      {Key::character(8), KeyName::kBackspace, 8, 0},
      {Key::character(27), KeyName::kEscape, 27, 0},       {Key::character('\t'), KeyName::kTab, 9, 0},
      {Key::character('+'), KeyName::kCharacter, 43, 0},   {Key::character(12), KeyName::kCharacter, 12, 0},
      {Key::function(1), KeyName::kF1, 59, 1},             {Key::function(8), KeyName::kF8, 66, 8},
      {Key::function(10), KeyName::kF10, 68, 10},          {Key::function(11), KeyName::kF11, 133, 11},
      {Key::function(12), KeyName::kF12, 134, 12},         {Key::extended(72), KeyName::kUp, 72, 0},
      {Key::extended(80), KeyName::kDown, 80, 0},          {Key::extended(45), KeyName::kAlt, 45, 0},
      {Key::extended(42), KeyName::kExtended, 42, 0},      {Key::extended(0), KeyName::kExtended, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(row.key.name(), row.name);
    EXPECT_EQ(row.key.code(), row.code);
    EXPECT_EQ(row.key.functionNumber(), row.function);
  }
  // The same code is another key as a character than as an extended key.
  EXPECT_NE(Key::character(59), Key::function(1));
  EXPECT_NE(Key::character('H'), Key::named(KeyName::kUp));
}

// The letters' codes themselves are checked against the keyboard in
// tests/replay/key_script_test.cpp, through the key names.
TEST(Key, AltKeysAreTheSameKeyInEitherCaseAndOnlyForLettersAndBackslash) {
  for (char c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const auto lower = Key::alt(c);
    ASSERT_TRUE(lower);
    EXPECT_EQ(Key::alt(static_cast<char>(c - 'a' + 'A')), lower);
    EXPECT_EQ(lower->name(), KeyName::kAlt);
    EXPECT_EQ(lower->altLetter(), c);
  }
  EXPECT_EQ(Key::alt('\\')->code(), 43);
  for (char c : {'1', '0', ' ', '[', '@'}) EXPECT_EQ(Key::alt(c), std::nullopt) << c;
}

TEST(KeyEvent, AKeyAndAPasteAreToldApart) {
  const KeyEvent key = Key::character('5');
  const KeyEvent paste = Paste{"5"};
  ASSERT_NE(key.key(), nullptr);
  EXPECT_EQ(key.paste(), nullptr);
  ASSERT_NE(paste.paste(), nullptr);
  EXPECT_EQ(paste.key(), nullptr);
  EXPECT_EQ(paste.paste()->text, "5");
  EXPECT_NE(key, paste);
  EXPECT_EQ(paste, KeyEvent(Paste{"5"}));
}

}  // namespace
}  // namespace morvante
