// Writes a screen model out in the replay tool's format.
#include "replay/screen_dump.hpp"

#include "console/cp437.hpp"
#include "console/window_rows.hpp"

namespace morvante {

// Text and colours are both read by window row, which screenRowAt turns into the model's row, so
// their lines match cell for cell; the status line maps the cursor's row the other way.
std::string screenText(const ScreenModel& screen, int rows) {
  std::string out;
  for (int r = 1; r <= shownRows(rows); ++r) {
    const int row = screenRowAt(screen, rows, r);
    // A glyph outside ASCII takes several bytes, so a line can be longer than kCols bytes.
    for (int c = 1; c <= kCols; ++c) appendUtf8(out, cp437ToUnicode(screen.cell(row, c).ch));
    out += '\n';
  }
  return out;
}

std::string screenColours(const ScreenModel& screen, int rows) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int r = 1; r <= shownRows(rows); ++r) {
    const int row = screenRowAt(screen, rows, r);
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = screen.cell(row, c);
      // The masks keep both indexes inside kHex: foreground 14 on background 9 gives "e1".
      out += kHex[cell.fg & 15];
      out += kHex[cell.bg & 7];
    }
    out += '\n';
  }
  return out;
}

// Only the row is translated; the column is the model's own.
std::string statusLine(const ScreenModel& screen, int beeps, bool ended, int rows) {
  return "cursor " + std::to_string(windowRowOf(screen, rows, screen.cursorRow())) + "," +
         std::to_string(screen.cursorCol()) + " beeps " + std::to_string(beeps) + " ended " +
         (ended ? "yes" : "no") + "\n";
}

}  // namespace morvante
