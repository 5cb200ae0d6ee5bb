// The Windows console backend: the screen drawn as cells (WriteConsoleOutputW)
// in a screen buffer of the program's own, the keys read as input records
// (ReadConsoleInputW), which is what both Windows' console and Wine's deliver
// F-keys, cursor keys and Escape through; virtual-terminal input would lose
// them under Wine.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "windows/console_api.hpp"
#include "windows/console_restore.hpp"

namespace morvante {

// Thrown by open when standard input or output is no console.
class NotAConsole : public std::exception {
 public:
  const char* what() const noexcept override { return "not a console"; }
};

class WindowsConsoleBackend final : public ConsoleBackend {
 public:
  explicit WindowsConsoleBackend(ConsoleApi& api = systemConsoleApi());
  ~WindowsConsoleBackend() override;
  WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
  WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

  void open() override;
  KeyEvent nextKey(const ScreenModel& screen) override;
  void beep() override;
  void copyToClipboard(std::string_view text) override;
  int rows() const override;
  void close(const ScreenModel& screen) override;

 private:
  struct Size {
    int cols = 0;
    int rows = 0;
  };
  Size windowSize() const;
  bool tooSmall() const;
  void present(const ScreenModel& screen);
  void showSizeMessage();
  void readBatch();
  void shutDown();

  ConsoleApi& api_;
  std::unique_ptr<ConsoleRestorer> restorer_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE drawn_ = INVALID_HANDLE_VALUE;  // the buffer the program draws in
  bool open_ = false;
  bool quitting_ = false;
  bool showingMessage_ = false;
  bool redrawAll_ = true;
  std::optional<std::uint64_t> shownRevision_;
  Size shownSize_;
  std::deque<KeyEvent> keys_;
};

}  // namespace morvante
