// The key-script reader: plain characters, named keys in angle brackets, and the
// PC scan codes that extended keys carry.
#include "control/key_script.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace morvante {
namespace {

// Turns script text into keys, one byte at a time. feed hands each byte to take, which either
// collects a name between angle brackets or passes a plain character to add. endName resolves a
// finished name through keyForName, or opens or closes a paste, during which add gathers
// characters instead of emitting keys. The open name, the open paste and the first error live in
// the reader between calls, so a script may be split anywhere; finish must follow the last piece
// to catch what is still open.
KeyText ordinary(int code) { return KeyText(1, static_cast<char>(code)); }
KeyText extended(int scanCode) {
  // Two characters even for scan code 0: the length is what sets an extended key apart from an
  // ordinary one.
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
  // Three digits cannot overflow an int. A minus sign still gets through from_chars, so callers
  // check the range themselves.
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
    // F11 gives 133 and F12 gives 134. The test for '0' refuses spellings such as F01.
    if (n && *n >= 1 && *n <= 12 && name[1] != '0') return extended(functionKeyScanCode(*n));
  }
  if (const auto letter = modifiedLetter(name, "Alt-")) return extended(letterScanCode(*letter));
  if (const auto letter = modifiedLetter(name, "Ctrl-")) {
    const int lower = std::tolower(static_cast<unsigned char>(*letter));
    // Ctrl-C gives 99 - 97 + 1 = 3 in either case, and Ctrl-M gives 13, the same key as Enter.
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

KeyScript parseKeyScript(std::string_view script) {
  KeyScript out;
  std::optional<std::string> paste;  // set between <paste> and </paste>
  // Inside a paste a key adds its character; only ordinary keys have one.
  const auto add = [&](const KeyText& key, std::size_t at) {
    if (!paste) {
      out.keys.push_back(key);
      return true;
    }
    if (key.size() != 1) {
      out.error = "an extended key cannot be pasted, at offset " + std::to_string(at);
      return false;
    }
    // Beyond the most a paste may be, one byte tells the program it was longer.
    if (paste->size() <= kMaxPaste) *paste += key;
    return true;
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(script[i]);
    if (c == '\r' || c == '\n') continue;
    if (c < ' ' || c > '~') {
      out.error = "character of code " + std::to_string(c) + " at offset " + std::to_string(i) +
                  " is not a key (use <code N> or a key name)";
      return out;
    }
    if (c != '<') {
      add(ordinary(c), i);
      continue;
    }
    const std::size_t close = script.find('>', i + 1);
    if (close == std::string_view::npos) {
      out.error = "unterminated key name at offset " + std::to_string(i) + ": \"" +
                  std::string(script.substr(i, 20)) + "\"";
      return out;
    }
    const std::string_view name = script.substr(i + 1, close - i - 1);
    if (name == "paste" || name == "/paste") {
      if ((name == "paste") == paste.has_value()) {
        out.error = "<" + std::string(name) + "> at offset " + std::to_string(i) + " does not " +
                    (paste ? "nest" : "follow a <paste>");
        return out;
      }
      if (paste && !paste->empty()) out.keys.push_back(pasteKey(*paste));
      paste = paste ? std::nullopt : std::optional<std::string>(std::string{});
      i = close;
      continue;
    }
    const auto key = keyForName(name);
    if (!key) {
      out.error = "unknown key name <" + std::string(name) + "> at offset " + std::to_string(i);
      return out;
    }
    if (!add(*key, i)) return out;
    i = close;
  }
  if (paste) out.error = "a <paste> is not closed with </paste>";
  return out;
}

}  // namespace morvante
