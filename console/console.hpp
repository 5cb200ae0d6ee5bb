// The console operations the program stands on: the screen model plus a backend
// that shows it and supplies keys (a real terminal, or keys held in memory).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_model.hpp"

namespace morvante {

// A key text: empty, one character (code 1..255), or code 0 then a PC scan code.
using KeyText = std::string;

// A bracketed paste reaches the program as one key text: two NULs, then the
// pasted bytes as they came. Every other key text has at most two characters.
KeyText pasteKey(std::string_view text);
// The longest paste the program takes. Whoever collects a paste keeps one byte
// more than this, so that a longer one is known to be one and refused whole.
inline constexpr std::size_t kMaxPaste = 65536;
inline bool isPaste(const KeyText& key) { return key.size() > 2 && key[0] == '\0' && key[1] == '\0'; }
inline std::string_view pastedText(const KeyText& key) { return std::string_view(key).substr(2); }

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  virtual void open() {}
  // Shows the screen as it stands, then blocks for the next key press.
  virtual KeyText nextKey(const ScreenModel& screen) = 0;
  virtual void beep() {}
  // Puts text on the clipboard where the display can; by default it cannot.
  virtual void copyToClipboard(std::string_view /*text*/) {}
  // The rows the backend shows: 25, or 24 in a window one row short, which
  // leaves out the screen's spare row.
  virtual int rows() const { return kRows; }
  // The screen keeps what was last drawn (the closing notice).
  virtual void close(const ScreenModel& /*screen*/) {}
};

class Console {
 public:
  explicit Console(ConsoleBackend& backend) : backend_(backend) {}

  void openConsole();
  void setColours(int foreground, int background) { screen_.setColours(foreground, background); }
  void clearScreen() { screen_.clearScreen(); }
  void moveCursor(int row, int col) { screen_.moveCursor(row, col); }
  void writeText(std::string_view text) { screen_.writeText(text); }
  void writeLine(std::string_view text) { screen_.writeLine(text); }
  void setSpareRow(int row) { screen_.setSpareRow(row); }
  int rows() const { return backend_.rows(); }
  // Blocks until a key is there: the program has nothing to do between presses.
  KeyText nextKey();
  // Consumes one key press whole; the ordinary key's code, or 0 for an extended
  // key or a paste. A paste is left for the next call, which takes it whole, and
  // Ctrl+L (the backend repaints for it) is no key press here.
  int waitKey();
  void beep();
  void copyToClipboard(std::string_view text) { backend_.copyToClipboard(text); }
  void closeConsole();

  ScreenRows saveRows(int first, int last) const { return screen_.saveRows(first, last); }
  void restoreRows(const ScreenRows& saved) { screen_.restoreRows(saved); }

  const ScreenModel& screen() const { return screen_; }
  int beeps() const { return beeps_; }

 private:
  ConsoleBackend& backend_;
  ScreenModel screen_;
  std::optional<KeyText> pending_;  // a paste that ended a wait
  int beeps_ = 0;
};

}  // namespace morvante
