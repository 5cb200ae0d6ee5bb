// The key-script reader: plain characters, named keys in angle brackets, and the
// PC scan codes that extended keys carry.
#include "replay/key_script.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace morvante {
namespace {

KeyText ordinary(int code) { return KeyText(1, static_cast<char>(code)); }
KeyText extended(int scanCode) {
  KeyText k(2, '\0');
  k[1] = static_cast<char>(scanCode);
  return k;
}

constexpr std::array<std::pair<std::string_view, int>, 4> kOrdinaryNames{{
    {"Enter", 13}, {"Esc", 27}, {"BS", 8}, {"Tab", 9},
}};

constexpr std::array<std::pair<std::string_view, int>, 10> kExtendedNames{{
    {"Up", 72}, {"Down", 80}, {"Left", 75}, {"Right", 77}, {"Home", 71},
    {"End", 79}, {"PgUp", 73}, {"PgDn", 81}, {"Ins", 82}, {"Del", 83},
}};

// F1..F10 have consecutive scan codes; F11 and F12 came later and sit elsewhere.
int functionKeyScanCode(int n) { return n <= 10 ? 58 + n : 133 + (n - 11); }

// The PC scan code of a letter key follows the keyboard's rows: Q..P are 16..25,
// A..L 30..38, Z..M 44..50.
int letterScanCode(char letter) {
  constexpr std::array<std::pair<std::string_view, int>, 3> kRows{{
      {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}}};
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const auto& [row, first] : kRows) {
    const auto at = row.find(lower);
    if (at != std::string_view::npos) return first + static_cast<int>(at);
  }
  return -1;
}

std::optional<int> decimal(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "Alt-x" or "Ctrl-x" with one letter of either case: the letter, if so.
std::optional<char> modifiedLetter(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) return std::nullopt;
  const char c = name.back();
  if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  return c;
}

}  // namespace

std::optional<KeyText> keyForName(std::string_view name) {
  if (name == "lt") return ordinary('<');
  for (const auto& [n, code] : kOrdinaryNames)
    if (name == n) return ordinary(code);
  for (const auto& [n, code] : kExtendedNames)
    if (name == n) return extended(code);
  if (name.size() >= 2 && name[0] == 'F') {
    const auto n = decimal(name.substr(1));
    if (n && *n >= 1 && *n <= 12 && name[1] != '0') return extended(functionKeyScanCode(*n));
  }
  if (const auto letter = modifiedLetter(name, "Alt-")) return extended(letterScanCode(*letter));
  if (const auto letter = modifiedLetter(name, "Ctrl-")) {
    const int lower = std::tolower(static_cast<unsigned char>(*letter));
    return ordinary(lower - 'a' + 1);
  }
  if (name.starts_with("code ")) {
    const auto n = decimal(name.substr(5));
    if (n && *n >= 1 && *n <= 255) return ordinary(*n);
  }
  if (name.starts_with("ext ")) {
    const auto n = decimal(name.substr(4));
    if (n && *n >= 0 && *n <= 255) return extended(*n);
  }
  return std::nullopt;
}

// No key name is longer; a "<" that runs on past this without its ">" has none.
constexpr std::size_t kLongestName = 16;

bool KeyScriptReader::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Inside a paste a key adds its character; only ordinary keys have one.
bool KeyScriptReader::add(const KeyText& key, std::size_t at, std::vector<KeyText>& out) {
  if (!paste_) {
    out.push_back(key);
    return true;
  }
  if (key.size() != 1) return fail("an extended key cannot be pasted, at offset " + std::to_string(at));
  // Beyond the most a paste may be, one byte tells the program it was longer.
  if (paste_->size() <= kMaxPaste) *paste_ += key;
  return true;
}

bool KeyScriptReader::endName(std::vector<KeyText>& out) {
  const std::string name = std::move(*name_);
  name_.reset();
  if (name == "paste" || name == "/paste") {
    if ((name == "paste") == paste_.has_value()) {
      return fail("<" + name + "> at offset " + std::to_string(nameAt_) + " does not " +
                  (paste_ ? "nest" : "follow a <paste>"));
    }
    if (paste_ && !paste_->empty()) out.push_back(pasteKey(*paste_));
    paste_ = paste_ ? std::nullopt : std::optional<std::string>(std::string{});
    return true;
  }
  const std::optional<KeyText> key = keyForName(name);
  if (!key) return fail("unknown key name <" + name + "> at offset " + std::to_string(nameAt_));
  return add(*key, nameAt_, out);
}

bool KeyScriptReader::take(unsigned char c, std::vector<KeyText>& out) {
  const std::size_t at = offset_++;
  if (name_) {
    if (c == '>') return endName(out);
    if (c >= ' ' && c <= '~' && name_->size() < kLongestName) {
      *name_ += static_cast<char>(c);
      return true;
    }
    return fail("unterminated key name at offset " + std::to_string(nameAt_) + ": \"<" + *name_ + "\"");
  }
  if (c == '\r' || c == '\n') return true;
  if (c < ' ' || c > '~') {
    return fail("character of code " + std::to_string(c) + " at offset " + std::to_string(at) +
                " is not a key (use <code N> or a key name)");
  }
  if (c == '<') {
    name_ = std::string{};
    nameAt_ = at;
    return true;
  }
  return add(ordinary(c), at, out);
}

bool KeyScriptReader::feed(std::string_view piece, std::vector<KeyText>& out) {
  if (error_) return false;
  for (char c : piece)
    if (!take(static_cast<unsigned char>(c), out)) return false;
  return true;
}

bool KeyScriptReader::finish() {
  if (error_) return false;
  if (name_) return fail("unterminated key name at offset " + std::to_string(nameAt_) + ": \"<" + *name_ + "\"");
  if (paste_) return fail("a <paste> is not closed with </paste>");
  return true;
}

KeyScript parseKeyScript(std::string_view script) {
  KeyScript out;
  KeyScriptReader reader;
  if (!reader.feed(script, out.keys) || !reader.finish()) out.error = reader.error();
  return out;
}

}  // namespace morvante
