// The key-script reader: plain characters, named keys in angle brackets (their
// names are the key vocabulary's), and codes given by number.
#include "replay/key_script.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace morvante {
namespace {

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

std::optional<Key> keyForName(std::string_view name) {
  if (name == "lt") return Key::character('<');
  if (const std::optional<Key> key = keyNamed(name)) return key;
  if (const auto letter = modifiedLetter(name, "Alt-")) return Key::alt(*letter);
  if (const auto letter = modifiedLetter(name, "Ctrl-")) {
    const int lower = std::tolower(static_cast<unsigned char>(*letter));
    return Key::character(static_cast<unsigned char>(lower - 'a' + 1));
  }
  if (name.starts_with("code ")) {
    const auto n = decimal(name.substr(5));
    if (n && *n >= 1 && *n <= 255) return Key::character(static_cast<unsigned char>(*n));
  }
  if (name.starts_with("ext ")) {
    const auto n = decimal(name.substr(4));
    if (n && *n >= 0 && *n <= 255) return Key::extended(static_cast<std::uint8_t>(*n));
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
bool KeyScriptReader::add(Key key, std::size_t at, std::vector<KeyEvent>& out) {
  if (!paste_) {
    out.push_back(key);
    return true;
  }
  if (!key.ordinary()) return fail("an extended key cannot be pasted, at offset " + std::to_string(at));
  // Beyond the most a paste may be, one byte tells the program it was longer.
  if (paste_->size() <= kMaxPaste) *paste_ += static_cast<char>(key.character());
  return true;
}

// "code " or "ext " and digits only: a number, whatever its value.
std::optional<std::string_view> numberedPrefix(std::string_view name) {
  for (std::string_view prefix : {std::string_view("code "), std::string_view("ext ")}) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    if (name.substr(prefix.size()).find_first_not_of("0123456789") == std::string_view::npos) return prefix;
  }
  return std::nullopt;
}

bool KeyScriptReader::endName(std::vector<KeyEvent>& out) {
  const std::string name = std::move(*name_);
  const bool cut = nameCut_;
  name_.reset();
  nameCut_ = false;
  if (name == "paste" || name == "/paste") {
    if ((name == "paste") == paste_.has_value()) {
      return fail("<" + name + "> at offset " + std::to_string(nameAt_) + " does not " +
                  (paste_ ? "nest" : "follow a <paste>"));
    }
    if (paste_ && !paste_->empty()) out.push_back(Paste{std::move(*paste_)});
    paste_ = paste_ ? std::nullopt : std::optional<std::string>(std::string{});
    return true;
  }
  const std::optional<Key> key = cut ? std::nullopt : keyForName(name);
  if (!key) {
    if (const auto prefix = numberedPrefix(name)) {
      return fail("<" + name + (cut ? "..." : "") + "> at offset " + std::to_string(nameAt_) +
                  " is out of range: <" + std::string(*prefix) + "N> takes N from " +
                  (*prefix == "code " ? "1" : "0") + " to 255");
    }
    return fail("unknown key name <" + name + "> at offset " + std::to_string(nameAt_));
  }
  return add(*key, nameAt_, out);
}

bool KeyScriptReader::take(unsigned char c, std::vector<KeyEvent>& out) {
  const std::size_t at = offset_++;
  if (name_) {
    if (c == '>') return endName(out);
    if (c >= ' ' && c <= '~' && name_->size() < kLongestName) {
      *name_ += static_cast<char>(c);
      return true;
    }
    // A number of any length is still a name, only one out of range.
    if (c >= '0' && c <= '9' && numberedPrefix(*name_)) {
      nameCut_ = true;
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
  return add(Key::character(c), at, out);
}

bool KeyScriptReader::feed(std::string_view piece, std::vector<KeyEvent>& out) {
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
