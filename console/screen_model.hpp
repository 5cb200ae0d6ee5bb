// The exact model of the 80x25 text screen: cells, colours, the cursor with its
// pending wrap, and the writing and line-break rules.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morvante {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
// Rows 1..24 scroll; row 25 never moves.
inline constexpr int kScrollRows = 24;

struct Cell {
  std::uint8_t ch = ' ';   // code-page-437 code
  std::uint8_t fg = 7;     // 0..15
  std::uint8_t bg = 0;     // 0..7, as shown
  bool operator==(const Cell&) const = default;
};

// Some rows of the screen with the cursor and the colours: enough to put a
// drawing back exactly where the rest of the screen is known not to change.
struct ScreenRows {
  int first = 1;
  std::vector<std::array<Cell, kCols>> rows;
  int cursorRow = 1;
  int cursorCol = 1;
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const ScreenRows&) const = default;
};

class ScreenModel {
 public:
  ScreenModel();

  void setColours(int foreground, int background);
  void clearScreen();
  void moveCursor(int row, int col);
  void writeText(std::string_view text);
  void writeLine(std::string_view text);
  // The row a window one row short leaves out. Whoever draws a whole screen
  // names the row of it that can go; it stays until named again.
  void setSpareRow(int row);
  int spareRow() const { return spareRow_; }

  // 1-based.
  const Cell& cell(int row, int col) const;
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  bool wrapPending() const { return wrapPending_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Rows first..last (1-based, inclusive).
  ScreenRows saveRows(int first, int last) const;
  void restoreRows(const ScreenRows& saved);

  // Bumped by every change of a cell, so a backend can tell what is new.
  std::uint64_t revision() const { return revision_; }

 private:
  void lineBreak();
  void put(std::uint8_t ch);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 1;
  int col_ = 1;
  bool wrapPending_ = false;
  int spareRow_ = kScrollRows;
  std::uint8_t fg_ = 7;
  std::uint8_t bg_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace morvante
