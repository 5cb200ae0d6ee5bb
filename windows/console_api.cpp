// The Windows console API itself, behind the backend's interface.
#include "windows/console_api.hpp"

namespace morvante {
namespace {

// Forwards the backend's console calls to the matching Win32 functions, whose BOOL results become
// bool. It holds no state: handles come in with each call, and a buffer got from createBuffer goes
// back through closeBuffer. Blocks of cells travel as one vector, row by row, whose length must be
// width times height. Callers reach the one instance through systemConsoleApi.
class SystemConsoleApi final : public ConsoleApi {
 public:
  bool getMode(HANDLE handle, DWORD& mode) override { return GetConsoleMode(handle, &mode); }
  bool setMode(HANDLE handle, DWORD mode) override { return SetConsoleMode(handle, mode); }
  UINT inputCodePage() override { return GetConsoleCP(); }
  UINT outputCodePage() override { return GetConsoleOutputCP(); }
  bool setInputCodePage(UINT page) override { return SetConsoleCP(page); }
  bool setOutputCodePage(UINT page) override { return SetConsoleOutputCP(page); }
  bool getCursor(HANDLE output, CONSOLE_CURSOR_INFO& info) override { return GetConsoleCursorInfo(output, &info); }
  bool setCursor(HANDLE output, const CONSOLE_CURSOR_INFO& info) override {
    return SetConsoleCursorInfo(output, &info);
  }
  bool getBufferInfo(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) override {
    return GetConsoleScreenBufferInfo(output, &info);
  }
  bool setAttribute(HANDLE output, WORD attribute) override { return SetConsoleTextAttribute(output, attribute); }
  bool setCursorPosition(HANDLE output, COORD at) override { return SetConsoleCursorPosition(output, at); }
  HANDLE createBuffer() override {
    // Failure comes back as INVALID_HANDLE_VALUE, not null. The new buffer stays hidden until
    // setActiveBuffer shows it.
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  }
  bool setActiveBuffer(HANDLE buffer) override { return SetConsoleActiveScreenBuffer(buffer); }
  void closeBuffer(HANDLE buffer) override { CloseHandle(buffer); }
  bool writeCells(HANDLE output, const std::vector<CHAR_INFO>& cells, SHORT width, SHORT height) override {
    // The right and bottom edges are inclusive: 80 x 25 cells fill columns 0 to 79 and rows 0 to
    // 24.
    SMALL_RECT region{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
    return WriteConsoleOutputW(output, cells.data(), COORD{width, height}, COORD{0, 0}, &region);
  }
  bool readRegion(HANDLE output, std::vector<CHAR_INFO>& cells, SMALL_RECT region) override {
    const SHORT width = static_cast<SHORT>(region.Right - region.Left + 1);
    const SHORT height = static_cast<SHORT>(region.Bottom - region.Top + 1);
    // Sized first, since the call fills it through a bare pointer. After a failed read it still
    // has its full length, so callers must go by the result, not by empty().
    cells.assign(static_cast<std::size_t>(width) * height, CHAR_INFO{});
    return ReadConsoleOutputW(output, cells.data(), COORD{width, height}, COORD{0, 0}, &region);
  }
  bool writeRegion(HANDLE output, const std::vector<CHAR_INFO>& cells, SMALL_RECT region) override {
    const SHORT width = static_cast<SHORT>(region.Right - region.Left + 1);
    const SHORT height = static_cast<SHORT>(region.Bottom - region.Top + 1);
    return WriteConsoleOutputW(output, cells.data(), COORD{width, height}, COORD{0, 0}, &region);
  }
  bool writeText(HANDLE output, const wchar_t* text, DWORD length) override {
    DWORD written = 0;
    // The length counts wchar_t units, so no terminator is needed.
    return WriteConsoleW(output, text, length, &written, nullptr);
  }
  bool pendingInput(HANDLE input, DWORD& count) override { return GetNumberOfConsoleInputEvents(input, &count); }
  bool readInput(HANDLE input, INPUT_RECORD* records, DWORD capacity, DWORD& read) override {
    // Blocks until at least one record is there; pendingInput tells beforehand whether it would
    // wait.
    return ReadConsoleInputW(input, records, capacity, &read);
  }
  bool flushInput(HANDLE input) override { return FlushConsoleInputBuffer(input); }
};

}  // namespace

ConsoleApi& systemConsoleApi() {
  static SystemConsoleApi api;
  return api;
}

}  // namespace morvante
