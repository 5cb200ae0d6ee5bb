// The console operations over the screen model and its backend.
#include "console/console.hpp"

#include <utility>

namespace morvante {

namespace {

// Ctrl+L: the backend has painted the whole screen afresh for it.
constexpr Key kRepaint = Key::character(12);

}  // namespace

void Console::openConsole() {
  backend_.open();
  screen_ = ScreenModel{};
}

KeyEvent Console::nextKey(int barRow) {
  if (pending_) {
    KeyEvent paste = std::move(*pending_);
    pending_.reset();
    return paste;
  }
  backend_.barRow(barRow);
  return backend_.nextKey(screen_);
}

std::optional<Key> Console::waitKey() {
  KeyEvent event = nextKey();
  while (event == KeyEvent{kRepaint}) event = nextKey();
  // A paste while a key is awaited closes what waits, as any key does, and is
  // then entered whole: its first byte is no key press.
  if (const Paste* paste = event.paste()) {
    pending_ = *paste;
    return std::nullopt;
  }
  return *event.key();
}

void Console::beep() {
  ++beeps_;
  backend_.beep();
}

void Console::closeConsole() { backend_.close(screen_); }

}  // namespace morvante
