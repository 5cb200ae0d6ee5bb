// The browser backend's side of the page: the screen packed for drawing, the
// beep, and the suspension that waits for the page's next key.
#include "web/browser_backend.hpp"

#include <emscripten.h>

#include <array>
#include <cstdint>

#include "console/cp437.hpp"

namespace morvante {
namespace {

// The page's part of each call lives in its script (Module.morvantePage): these
// are only the doors to it.
EM_JS(void, pageDraw, (const std::uint32_t* cells, int count, int barRow), {
  Module.morvantePage.draw(HEAPU32.subarray(cells >> 2, (cells >> 2) + count), barRow);
});
EM_JS(void, pageBeep, (), { Module.morvantePage.beep(); });
EM_JS(void, pageCopy, (const char* text, int length), {
  Module.morvantePage.copy(UTF8ToString(text, length));
});
EM_JS(void, pageClosed, (), { Module.morvantePage.closed(); });
// Resolves when the page queues a key or asks for a restart.
EM_ASYNC_JS(void, pageKeyWait, (), { await Module.morvantePage.keyWait(); });

// Per cell: the Unicode code point in the low 16 bits (code page 437 lies in the
// Basic Multilingual Plane), then the foreground and the background, 4 bits each.
std::array<std::uint32_t, kRows * kCols> packed;

}  // namespace

void showScreen(const ScreenModel& screen, int barRow) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = screen.cell(r, c);
      packed[(r - 1) * kCols + (c - 1)] = static_cast<std::uint32_t>(cp437ToUnicode(cell.ch)) |
                                          static_cast<std::uint32_t>(cell.fg & 15) << 16 |
                                          static_cast<std::uint32_t>(cell.bg & 7) << 20;
    }
  pageDraw(packed.data(), kRows * kCols, barRow);
}

void BrowserBackend::requestRestart() {
  restart_ = true;
  keys_.clear();
}

KeyEvent BrowserBackend::nextKey(const ScreenModel& screen) {
  // Keys typed faster than they are handled are taken without a redraw between
  // them: the page draws only the screen that waits.
  while (keys_.empty() && !restart_) {
    if (beforeWait_) beforeWait_();
    showScreen(screen, barRow_);
    pageKeyWait();
  }
  if (restart_) throw PageRestart();
  KeyEvent key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void BrowserBackend::beep() { pageBeep(); }

void BrowserBackend::copyToClipboard(std::string_view text) {
  // X as the screen shows it is ASCII but for nothing: the bytes are its text.
  pageCopy(text.data(), static_cast<int>(text.size()));
}

void BrowserBackend::close(const ScreenModel& screen) {
  closed_ = true;
  keys_.clear();
  showScreen(screen, kNoBar);
  pageClosed();
}

void BrowserBackend::waitForRestart() {
  while (!restart_) pageKeyWait();
}

}  // namespace morvante
