// Fuzz target for the whole program on arbitrary key presses: only the fault is
// ever thrown and it is always caught, the cursor stays on the grid, row 25 never
// scrolls, and every redraw leaves the main screen's frame intact.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "arith/fault.hpp"
#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "console/screen_model.hpp"
#include "control/program.hpp"

namespace {

using namespace morvante;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "program_fuzz: %s\n", what);
  std::abort();
}

// The panel's frame as the main screen draws it: top edge on row 7, bottom edge
// with the F-key legend on row 16, both from column 16 to 65 in panel colours.
std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
const char kDoubleHorizontal = static_cast<char>(205);
const std::string kTopEdge = "\xC9" + repeat(48, kDoubleHorizontal) + "\xBB";
const std::string kBottomEdge = [] {
  const std::string h3 = repeat(3, kDoubleHorizontal);
  return "\xC8" + repeat(2, kDoubleHorizontal) + "F1" + h3 + "F2" + h3 + "F3" + h3 + "F4" +
         repeat(7, kDoubleHorizontal) + "F5" + h3 + "F6" + h3 + "F7" + h3 + "F8" +
         repeat(5, kDoubleHorizontal) + "\xBC";
}();
constexpr int kFrameLeft = 16;
constexpr int kFrameRight = 65;
const std::string kShortcutsLine =
    "   Shortcuts:  H=help  C=clrg  c=clx  D=del  S=swap  R=rol\x18  r=rol\x19  Esc=exit   ";

// Panel colours as shown: black on light grey (a background of 15 shows as 7).
constexpr std::uint8_t kPanelFg = 0, kPanelBg = 7;
// Highlight colours: yellow on red.
constexpr std::uint8_t kHighlightFg = 14, kHighlightBg = 4;

bool rowHolds(const ScreenModel& s, int row, int col, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (s.cell(row, col + static_cast<int>(i)).ch != static_cast<std::uint8_t>(text[i])) return false;
  return true;
}

// Either page: the help page, or the page of keys that H on it shows.
bool showsHelpPage(const ScreenModel& s) {
  return rowHolds(s, 2, 3, "\xC9") && (rowHolds(s, 2, 37, " HELP ") || rowHolds(s, 2, 37, " KEYS "));
}
bool showsErrorBox(const ScreenModel& s) { return rowHolds(s, 10, 23, "\xC9") && rowHolds(s, 11, 24, "     OUCH!"); }

void checkFrame(const ScreenModel& s) {
  if (kTopEdge.size() != 50 || kBottomEdge.size() != 50) fail("frame texts are not 50 columns");
  if (!rowHolds(s, 7, kFrameLeft, kTopEdge)) fail("the panel's top edge is damaged after a redraw");
  if (!rowHolds(s, 16, kFrameLeft, kBottomEdge)) fail("the panel's bottom edge is damaged after a redraw");
  for (int row = 8; row <= 15; ++row)
    if (s.cell(row, kFrameLeft).ch != 186 || s.cell(row, kFrameRight).ch != 186)
      fail("a side of the panel's frame is damaged after a redraw");
  for (int row : {7, 16})
    for (int col = kFrameLeft; col <= kFrameRight; ++col)
      if (s.cell(row, col).fg != kPanelFg || s.cell(row, col).bg != kPanelBg)
        fail("the panel's frame is not in panel colours after a redraw");
}

void checkBottomRow(const ScreenModel& s) {
  if (!rowHolds(s, 25, 1, kShortcutsLine)) fail("row 25 no longer holds the shortcuts line");
  for (int col = 1; col <= kCols; ++col)
    if (s.cell(25, col).fg != kHighlightFg || s.cell(25, col).bg != kHighlightBg)
      fail("row 25 changed colour");
}

// Keys from the fuzz input, the screen checked at every poll. Byte 0 and the byte
// after it make an extended key; any other byte is an ordinary key. Escape ends
// the program, so byte 27 is Escape only where that is worth exploring: at the
// help page and the error box (where it must not end the program) and as the
// last byte; elsewhere it stands for Enter. Byte 0xFD starts a paste: the next
// byte modulo 32 is its length, and that many bytes are its text, Escapes and
// all (a paste must never end the program), NULs dropped.
constexpr std::uint8_t kPasteByte = 0xFD;
constexpr std::size_t kMaxFuzzPaste = 32;

class FuzzBackend : public ConsoleBackend {
 public:
  FuzzBackend(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  KeyEvent nextKey(const ScreenModel& screen) override {
    if (screen.cursorRow() < 1 || screen.cursorRow() > kRows || screen.cursorCol() < 1 ||
        screen.cursorCol() > kCols)
      fail("the cursor left the grid");
    checkBottomRow(screen);
    const bool waiting = showsHelpPage(screen) || showsErrorBox(screen);
    // The call after the help page or the error box follows a redraw of the main
    // screen; so does the first. Between redraws a long typed number may run over
    // the frame, as the writing rules say it does.
    if (afterRedraw_ && !showsHelpPage(screen)) checkFrame(screen);
    afterRedraw_ = waiting;

    if (pos_ >= size_) throw InputExhausted{};
    const std::uint8_t b = data_[pos_++];
    lastWasEscapeInMainLoop_ = false;
    if (b == 0) return Key::extended(pos_ < size_ ? data_[pos_++] : 0);
    if (b == kPasteByte && pos_ < size_) {
      std::size_t n = data_[pos_++] % kMaxFuzzPaste;
      std::string text;
      for (; n > 0 && pos_ < size_; --n, ++pos_)
        if (data_[pos_] != 0) text += static_cast<char>(data_[pos_]);
      // A paste with no text is none: the backend reads on.
      if (text.empty()) return nextKey(screen);
      return Paste{text};
    }
    if (b == 27) {
      if (waiting) return Key::named(KeyName::kEscape);
      if (pos_ == size_) {
        lastWasEscapeInMainLoop_ = true;
        return Key::named(KeyName::kEscape);
      }
      return Key::named(KeyName::kEnter);
    }
    return Key::character(b);
  }

  bool lastWasEscapeInMainLoop() const { return lastWasEscapeInMainLoop_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool afterRedraw_ = true;
  bool lastWasEscapeInMainLoop_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBackend backend(data, size);
  Console console(backend);
  try {
    const int status = runProgram(console);
    if (status != 0) fail("the program ended with a status other than 0");
    if (!backend.lastWasEscapeInMainLoop()) fail("the program ended without Escape in the main loop");
  } catch (const InputExhausted&) {
    // The input ran out while the program waited for a key: the normal end here.
  } catch (const Fault& f) {
    std::fprintf(stderr, "program_fuzz: fault %d (%s) escaped the error trap\n", static_cast<int>(f.code()),
                 f.what());
    std::abort();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "program_fuzz: exception escaped: %s\n", e.what());
    std::abort();
  } catch (...) {
    fail("an unknown exception escaped");
  }
  return 0;
}
