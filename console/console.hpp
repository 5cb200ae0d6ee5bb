// The console operations the program stands on: the screen model plus a backend
// that shows it and supplies keys (a real terminal, or keys held in memory).
#pragma once

#include <optional>
#include <string_view>

#include "console/key.hpp"
#include "console/screen_model.hpp"

namespace morvante {

// A key wait's screen without the function panel (the help page, the error box).
inline constexpr int kNoBar = -1;

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  virtual void open() {}
  // The function row (0..7) under the bar in the screen the next nextKey shows,
  // or kNoBar. Only a backend that offers the panel's functions itself (the
  // page's buttons) needs it: the bar's colours change with the angle mode, so
  // the screen alone does not say where it is.
  virtual void barRow(int /*row*/) {}
  // Shows the screen as it stands, then blocks for the next key press or paste.
  virtual KeyEvent nextKey(const ScreenModel& screen) = 0;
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
  // The main loop names the bar's row; every other wait shows no panel.
  KeyEvent nextKey(int barRow = kNoBar);
  // Consumes one key press whole and gives it. A paste ends the wait too, gives
  // no key and is left for the next call, which takes it whole; Ctrl+L (the
  // backend repaints for it) is no key press here.
  std::optional<Key> waitKey();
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
  std::optional<Paste> pending_;  // a paste that ended a wait
  int beeps_ = 0;
};

}  // namespace morvante
