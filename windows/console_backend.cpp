// The Windows console backend's drawing and key wait.
#include "windows/console_backend.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/size_message.hpp"
#include "console/window_rows.hpp"
#include "windows/clipboard.hpp"
#include "windows/console_keys.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

constexpr Key kEscapeKey = Key::named(KeyName::kEscape);
constexpr Key kRepaintKey = Key::character(12);  // Ctrl+L
constexpr WORD kPlain = 0x07;  // light grey on black, as the size message shows

// The PC colours are the console's own attribute bits: blue 1, green 2, red 4,
// bright 8, the background the same four bits higher.
WORD attributeOf(const Cell& cell) { return static_cast<WORD>(cell.fg | (cell.bg << 4)); }

CHAR_INFO blank() {
  CHAR_INFO c{};
  c.Char.UnicodeChar = L' ';
  c.Attributes = kPlain;
  return c;
}

}  // namespace

WindowsConsoleBackend::WindowsConsoleBackend(ConsoleApi& api) : api_(api) {}

WindowsConsoleBackend::~WindowsConsoleBackend() { shutDown(); }

void WindowsConsoleBackend::open() {
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  ConsoleSnapshot saved;
  if (!ConsoleRestorer::snapshot(api_, input_, output, saved)) throw NotAConsole{};
  restorer_ = std::make_unique<ConsoleRestorer>(api_, saved);
  installConsoleExitHandlers(*restorer_);
  open_ = true;
  // Our own buffer, as a terminal's alternate screen: the user's comes back
  // as it was. Where none can be made, the user's buffer is drawn over.
  drawn_ = api_.createBuffer();
  if (drawn_ == INVALID_HANDLE_VALUE || !api_.setActiveBuffer(drawn_)) {
    if (drawn_ != INVALID_HANDLE_VALUE) api_.closeBuffer(drawn_);
    drawn_ = output;
  }
  restorer_->setProgramBuffer(drawn_);
  // Keys as records: no line editing, no echo, and Ctrl+C a key as on the
  // terminal; resizes reported. Quick edit stays as the user had it.
  api_.setMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (saved.inputMode & ENABLE_QUICK_EDIT_MODE));
  CONSOLE_CURSOR_INFO hidden = saved.cursor;
  if (hidden.dwSize == 0) hidden.dwSize = 25;
  hidden.bVisible = FALSE;
  api_.setCursor(drawn_, hidden);
}

WindowsConsoleBackend::Size WindowsConsoleBackend::windowSize() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!api_.getBufferInfo(drawn_, info)) return {kCols, kRows};
  return {info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool WindowsConsoleBackend::tooSmall() const {
  const Size size = windowSize();
  return size.cols < kCols || size.rows < kMinRows;
}

int WindowsConsoleBackend::rows() const {
  if (!open_) return kRows;
  const Size size = windowSize();
  return size.rows == kMinRows ? kMinRows : kRows;
}

// The whole window, the screen in its middle and blanks about it, as on the
// terminal, written in one call: a changed screen costs one write, an
// unchanged one none.
void WindowsConsoleBackend::present(const ScreenModel& screen) {
  const Size size = windowSize();
  if (size.cols != shownSize_.cols || size.rows != shownSize_.rows) redrawAll_ = true;
  if (!redrawAll_ && shownRevision_ == screen.revision()) return;
  const int shown = rows();
  const int top = std::max(0, (size.rows - shown) / 2);
  const int left = std::max(0, (size.cols - kCols) / 2);
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(size.cols) * size.rows, blank());
  for (int r = 1; r <= shown && top + r <= size.rows; ++r) {
    const int row = screenRowAt(screen, shown, r);
    for (int c = 1; c <= kCols && left + c <= size.cols; ++c) {
      const Cell& cell = screen.cell(row, c);
      CHAR_INFO& out = cells[static_cast<std::size_t>(top + r - 1) * size.cols + (left + c - 1)];
      out.Char.UnicodeChar = static_cast<wchar_t>(cp437ToUnicode(cell.ch));
      out.Attributes = attributeOf(cell);
    }
  }
  api_.writeCells(drawn_, cells, static_cast<SHORT>(size.cols), static_cast<SHORT>(size.rows));
  shownRevision_ = screen.revision();
  shownSize_ = size;
  redrawAll_ = false;
}

void WindowsConsoleBackend::showSizeMessage() {
  const Size size = windowSize();
  const std::vector<std::string> lines = sizeMessageLines({size.cols, size.rows, size.cols, size.rows, false, 0, 0});
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(size.cols) * size.rows, blank());
  for (int r = 0; r < size.rows && r < static_cast<int>(lines.size()); ++r) {
    const std::string& line = lines[static_cast<std::size_t>(r)];
    for (int c = 0; c < size.cols && c < static_cast<int>(line.size()); ++c)
      cells[static_cast<std::size_t>(r) * size.cols + c].Char.UnicodeChar = static_cast<wchar_t>(line[c]);
  }
  api_.writeCells(drawn_, cells, static_cast<SHORT>(size.cols), static_cast<SHORT>(size.rows));
  shownSize_ = size;
  redrawAll_ = true;  // the screen goes back whole once the window is large enough
}

// One read, and whatever else is already queued behind it: a paste arrives as
// one such batch.
void WindowsConsoleBackend::readBatch() {
  std::vector<INPUT_RECORD> records;
  INPUT_RECORD buffer[256];
  DWORD n = 0;
  if (!api_.readInput(input_, buffer, 256, n)) throw std::runtime_error("cannot read the console's input");
  records.insert(records.end(), buffer, buffer + n);
  for (DWORD pending = 0; api_.pendingInput(input_, pending) && pending > 0 && records.size() <= 2 * kMaxPaste;) {
    if (!api_.readInput(input_, buffer, 256, n) || n == 0) break;
    records.insert(records.end(), buffer, buffer + n);
  }
  for (const INPUT_RECORD& record : records)
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) redrawAll_ = true;
  std::vector<KeyEvent> keys = keysFromRecords(records);
  // Keys typed while the size message shows would change what the user cannot
  // see: dropped with the bell, all but Escape, which still ends the program.
  if (tooSmall()) {
    for (const KeyEvent& key : keys) {
      if (key == kEscapeKey) quitting_ = true;
      else if (key != kRepaintKey) beep();
    }
    return;
  }
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

KeyEvent WindowsConsoleBackend::nextKey(const ScreenModel& screen) {
  for (;;) {
    if (quitting_) return kEscapeKey;
    if (tooSmall()) {
      const Size size = windowSize();
      if (!showingMessage_ || size.cols != shownSize_.cols || size.rows != shownSize_.rows) showSizeMessage();
      showingMessage_ = true;
    } else {
      showingMessage_ = false;
      present(screen);
      if (!keys_.empty()) break;
    }
    readBatch();
  }
  KeyEvent key = std::move(keys_.front());
  keys_.pop_front();
  if (key == kRepaintKey) {
    redrawAll_ = true;
    present(screen);
  }
  return key;
}

// The console's own bell, as a terminal rings it: Windows Terminal and the
// console host sound or flash it, Wine's passes it on to the terminal.
void WindowsConsoleBackend::beep() {
  if (open_) api_.writeText(drawn_, L"\a", 1);
}

void WindowsConsoleBackend::copyToClipboard(std::string_view text) { putOnClipboard(text); }

void WindowsConsoleBackend::shutDown() {
  if (!open_) return;
  open_ = false;
  // Keys still on their way (the rest of a paste) would land at the prompt.
  api_.flushInput(input_);
  restorer_->restore();
  uninstallConsoleExitHandlers();
}

// The notice stays: written to the user's own buffer once it shows again, as
// text at the cursor, the way a program's last lines stay at a prompt.
void WindowsConsoleBackend::close(const ScreenModel& screen) {
  const bool wasOpen = open_;
  shutDown();
  if (!wasOpen) return;
  std::vector<std::wstring> lines;
  int lastRow = 0;
  for (int r = 1; r <= kRows; ++r) {
    std::wstring text;
    std::size_t visible = 0;
    for (int c = 1; c <= kCols; ++c) {
      const std::uint8_t ch = screen.cell(r, c).ch;
      text += static_cast<wchar_t>(cp437ToUnicode(ch));
      if (ch != ' ') visible = text.size();
    }
    text.resize(visible);
    if (!text.empty()) lastRow = r;
    lines.push_back(std::move(text));
  }
  std::wstring out;
  for (int r = 0; r < lastRow; ++r) out += lines[static_cast<std::size_t>(r)] + L"\r\n";
  api_.writeText(restorer_->saved().output, out.data(), static_cast<DWORD>(out.size()));
}

}  // namespace morvante
