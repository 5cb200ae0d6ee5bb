// The screen model's writing rules: pending wrap, line break, scrolling of rows
// 1..24 with row 25 fixed.
#include "console/screen_model.hpp"

#include <algorithm>

namespace morvante {

ScreenModel::ScreenModel() = default;

void ScreenModel::setColours(int foreground, int background) {
  fg_ = static_cast<std::uint8_t>(foreground & 15);
  // No blinking: a background of 8..15 shows as that minus 8.
  bg_ = static_cast<std::uint8_t>(background & 7);
}

void ScreenModel::clearScreen() {
  for (auto& row : cells_) row.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  wrapPending_ = false;
  ++revision_;
}

void ScreenModel::moveCursor(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  wrapPending_ = false;
}

void ScreenModel::writeText(std::string_view text) {
  const int columnsLeft = kCols + 1 - col_;
  if (col_ != 1 && static_cast<int>(text.size()) > columnsLeft) lineBreak();
  for (char c : text) put(static_cast<std::uint8_t>(c));
}

void ScreenModel::setSpareRow(int row) {
  const int clamped = std::clamp(row, 1, kRows);
  if (clamped == spareRow_) return;
  spareRow_ = clamped;
  ++revision_;  // what a short window shows has changed
}

void ScreenModel::writeLine(std::string_view text) {
  writeText(text);
  lineBreak();
}

ScreenRows ScreenModel::saveRows(int first, int last) const {
  ScreenRows saved;
  saved.first = first;
  saved.rows.assign(cells_.begin() + (first - 1), cells_.begin() + last);
  saved.cursorRow = row_;
  saved.cursorCol = col_;
  saved.fg = fg_;
  saved.bg = bg_;
  return saved;
}

void ScreenModel::restoreRows(const ScreenRows& saved) {
  std::copy(saved.rows.begin(), saved.rows.end(), cells_.begin() + (saved.first - 1));
  row_ = saved.cursorRow;
  col_ = saved.cursorCol;
  wrapPending_ = false;
  fg_ = saved.fg;
  bg_ = saved.bg;
  ++revision_;
}

const Cell& ScreenModel::cell(int row, int col) const { return cells_[row - 1][col - 1]; }

void ScreenModel::lineBreak() {
  wrapPending_ = false;
  col_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
    return;
  }
  // From row 24 or 25 the scrolling area moves up; row 25 stays where it is.
  std::move(cells_.begin() + 1, cells_.begin() + kScrollRows, cells_.begin());
  cells_[kScrollRows - 1].fill(Cell{' ', fg_, bg_});
  row_ = kScrollRows;
  ++revision_;
}

void ScreenModel::put(std::uint8_t ch) {
  if (wrapPending_) lineBreak();
  cells_[row_ - 1][col_ - 1] = Cell{ch, fg_, bg_};
  ++revision_;
  if (col_ == kCols)
    wrapPending_ = true;
  else
    ++col_;
}

}  // namespace morvante
