// What a backend hands the program for one key press or one paste, and the one
// vocabulary that names keys: the PC keyboard codes the dispatch compares, the
// names key scripts write, the letter rows that number the Alt keys.
//
// A key keeps the code the PC keyboard gave it (an ordinary key's character, an
// extended key's scan code), because the dispatch's behaviour is defined on those
// codes; everything else asks it for its name. Two keys are equal exactly when
// the PC would have given the same key text, so Alt+X and <ext 45> are one key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morvante {

enum class KeyName : std::uint8_t {
  kCharacter,  // an ordinary key with no name of its own: character()
  kEnter, kBackspace, kEscape, kTab,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kAlt,       // Alt and a letter key: altLetter()
  kExtended,  // an extended key no keyboard names (a key script's <ext N>)
};

// A named key, the text key scripts write for it, and its PC code: the
// character of an ordinary key, the scan code of an extended one. F1..F10 run
// 59..68 in one block; F11 and F12 came later and sit apart.
struct KeyWord {
  KeyName name;
  std::string_view text;
  bool extended;
  std::uint8_t code;
};

inline constexpr KeyWord kKeyWords[] = {
    {KeyName::kEnter, "Enter", false, 13},   {KeyName::kBackspace, "BS", false, 8},
    {KeyName::kEscape, "Esc", false, 27},    {KeyName::kTab, "Tab", false, 9},
    {KeyName::kF1, "F1", true, 59},          {KeyName::kF2, "F2", true, 60},
    {KeyName::kF3, "F3", true, 61},          {KeyName::kF4, "F4", true, 62},
    {KeyName::kF5, "F5", true, 63},          {KeyName::kF6, "F6", true, 64},
    {KeyName::kF7, "F7", true, 65},          {KeyName::kF8, "F8", true, 66},
    {KeyName::kF9, "F9", true, 67},          {KeyName::kF10, "F10", true, 68},
    {KeyName::kF11, "F11", true, 133},       {KeyName::kF12, "F12", true, 134},
    {KeyName::kUp, "Up", true, 72},          {KeyName::kDown, "Down", true, 80},
    {KeyName::kLeft, "Left", true, 75},      {KeyName::kRight, "Right", true, 77},
    {KeyName::kHome, "Home", true, 71},      {KeyName::kEnd, "End", true, 79},
    {KeyName::kPageUp, "PgUp", true, 73},    {KeyName::kPageDown, "PgDn", true, 81},
    {KeyName::kInsert, "Ins", true, 82},     {KeyName::kDelete, "Del", true, 83},
};

// The PC keyboard's letter rows: an Alt key's scan code is its letter key's,
// counted left to right along the row, the same for either case. Backslash
// sits at 43, between the middle row and the bottom one.
struct LetterRow {
  std::string_view letters;
  std::uint8_t firstScanCode;
};
inline constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
inline constexpr char kAltBackslash = '\\';
inline constexpr std::uint8_t kBackslashScanCode = 43;

class Key {
 public:
  // An ordinary key of code 1..255; Enter, Backspace, Escape and Tab are among
  // them and come out named.
  static constexpr Key character(unsigned char c) { return Key(false, c); }
  // An extended key by its PC scan code; a known one comes out named.
  static constexpr Key extended(std::uint8_t scanCode) { return Key(true, scanCode); }
  // A key of kKeyWords.
  static constexpr Key named(KeyName name) {
    for (const KeyWord& w : kKeyWords)
      if (w.name == name) return Key(w.extended, w.code);
    return Key(true, 0);
  }
  // F1..F12.
  static constexpr Key function(int n) {
    return named(static_cast<KeyName>(static_cast<int>(KeyName::kF1) + n - 1));
  }
  // Alt with a letter of either case, or with backslash; none for anything else.
  static constexpr std::optional<Key> alt(char c) {
    if (c == kAltBackslash) return Key(true, kBackslashScanCode);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const LetterRow& row : kLetterRows)
      if (const auto at = row.letters.find(c); at != std::string_view::npos)
        return Key(true, static_cast<std::uint8_t>(row.firstScanCode + at));
    return std::nullopt;
  }

  constexpr KeyName name() const {
    for (const KeyWord& w : kKeyWords)
      if (w.extended == extended_ && w.code == code_) return w.name;
    if (!extended_) return KeyName::kCharacter;
    return altLetter() != 0 ? KeyName::kAlt : KeyName::kExtended;
  }
  // An ordinary key, which has a character (Enter, Backspace, Escape and Tab
  // too); every other key is an extended one.
  constexpr bool ordinary() const { return !extended_; }
  constexpr unsigned char character() const { return ordinary() ? code_ : 0; }
  // The code the dispatch tables compare: an ordinary key's character code, an
  // extended key's PC scan code.
  constexpr int code() const { return code_; }
  // 1..12 for F1..F12, otherwise 0.
  constexpr int functionNumber() const {
    const int n = static_cast<int>(name()) - static_cast<int>(KeyName::kF1) + 1;
    return n >= 1 && n <= 12 ? n : 0;
  }
  // The lower-case letter (or backslash) of an Alt key, otherwise 0.
  constexpr char altLetter() const {
    if (!extended_) return 0;
    if (code_ == kBackslashScanCode) return kAltBackslash;
    for (const LetterRow& row : kLetterRows)
      if (code_ >= row.firstScanCode && code_ < row.firstScanCode + row.letters.size())
        return row.letters[code_ - row.firstScanCode];
    return 0;
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  constexpr Key(bool extended, std::uint8_t code) : extended_(extended), code_(code) {}

  bool extended_;
  std::uint8_t code_;
};

// A bracketed paste: the pasted bytes as they came. It is data, never keys.
struct Paste {
  std::string text;
  bool operator==(const Paste&) const = default;
};

// The longest paste the program takes. Whoever collects a paste keeps one byte
// more than this, so that a longer one is known to be one and refused whole.
inline constexpr std::size_t kMaxPaste = 65536;

// What one wait for input gives: a key press, or a whole paste.
// Both constructors convert: a key or a paste is an event as it stands.
class KeyEvent {
 public:
  KeyEvent(Key key) : key_(key) {}
  KeyEvent(Paste paste) : paste_(std::move(paste)) {}
  // The key pressed, or null for a paste.
  const Key* key() const { return key_ ? &*key_ : nullptr; }
  // The paste, or null for a key.
  const Paste* paste() const { return key_ ? nullptr : &paste_; }
  bool operator==(const KeyEvent&) const = default;

 private:
  std::optional<Key> key_;
  Paste paste_;
};

// The key Alt and a character make on either console (a terminal sends Escape
// then the character): Alt+letter the same key for either case, and Alt+1 to
// Alt+8 F1 to F8, for consoles that keep the function keys to themselves. None
// for a character with no Alt key.
constexpr std::optional<Key> altKey(char c) {
  if (c >= '1' && c <= '8') return Key::function(c - '0');
  return Key::alt(c);
}

// The key of a name of kKeyWords ("Enter", "F5", "PgDn"), if it is one.
constexpr std::optional<Key> keyNamed(std::string_view text) {
  for (const KeyWord& w : kKeyWords)
    if (w.text == text) return Key::named(w.name);
  return std::nullopt;
}

}  // namespace morvante
