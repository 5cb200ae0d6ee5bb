// The console operations over the screen model and its backend.
#include "console/console.hpp"

namespace morvante {

KeyText pasteKey(std::string_view text) { return KeyText(2, '\0') + std::string(text); }

void Console::openConsole() {
  backend_.open();
  screen_ = ScreenModel{};
}

KeyText Console::pollKey() {
  if (!typedAhead_.empty()) {
    KeyText key = std::move(typedAhead_.front());
    typedAhead_.pop_front();
    return key;
  }
  KeyText key;
  while (key.empty()) key = backend_.nextKey(screen_);
  return key;
}

int Console::waitKey() {
  KeyText key = pollKey();
  // A paste while a key is awaited: its first key is the one pressed, the rest
  // follow it as typed.
  if (isPaste(key)) {
    typePaste(pastedText(key));
    if (typedAhead_.empty()) return 0;
    key = pollKey();
  }
  return key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
}

void Console::beep() {
  ++beeps_;
  backend_.beep();
}

void Console::closeConsole() { backend_.close(screen_); }

void Console::typePaste(std::string_view text) {
  constexpr char kEscape = 27;
  for (char c : text)
    if (c != kEscape) typedAhead_.push_back(KeyText(1, c));
}

}  // namespace morvante
