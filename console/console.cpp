// The console operations over the screen model and its backend.
#include "console/console.hpp"

namespace morvante {

KeyText pasteKey(std::string_view text) { return KeyText(2, '\0') + std::string(text); }

void Console::openConsole() {
  backend_.open();
  screen_ = ScreenModel{};
}

KeyText Console::nextKey() {
  if (pending_) {
    KeyText key = std::move(*pending_);
    pending_.reset();
    return key;
  }
  KeyText key;
  while (key.empty()) key = backend_.nextKey(screen_);
  return key;
}

int Console::waitKey() {
  constexpr char kRepaint = 12;
  KeyText key = nextKey();
  while (key.size() == 1 && key[0] == kRepaint) key = nextKey();
  // A paste while a key is awaited closes what waits, as any key does, and is
  // then entered whole: its first byte is no key press.
  if (isPaste(key)) {
    pending_ = std::move(key);
    return 0;
  }
  return key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
}

void Console::beep() {
  ++beeps_;
  backend_.beep();
}

void Console::closeConsole() { backend_.close(screen_); }

}  // namespace morvante
