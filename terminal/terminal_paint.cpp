// The whole-window painter. Where the bytes of a full paint go, and what it does
// about each: the frame's long runs of one line character (three bytes each in
// UTF-8) go out once and repeat; the colours of a cell go out only where they
// change, as one SGR sequence; blanks in the background of the clear are not
// sent at all, the cursor moves over them; a row's blank end in another
// background is one erase where the terminal erases in the current background.
#include "terminal/terminal_paint.hpp"

#include <optional>

namespace morvante {
namespace {

// The parameters of an SGR sequence ("ESC [ params m"), or none for anything
// else; an empty list means 0.
std::optional<std::string> sgrParameters(const std::string& s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return std::nullopt;
  const std::string params = s.substr(2, s.size() - 3);
  for (char c : params)
    if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return std::nullopt;
  return params.empty() ? "0" : params;
}

// Pieces joined: consecutive SGR sequences become one.
std::string joined(const std::vector<std::string>& pieces) {
  std::string out, params;
  const auto flush = [&] {
    if (!params.empty()) out += "\x1b[" + params + "m";
    params.clear();
  };
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (const auto p = sgrParameters(piece)) {
      params += (params.empty() ? "" : ";") + *p;
    } else {
      flush();
      out += piece;
    }
  }
  flush();
  return out;
}

bool isBlank(const PaintCell& cell) { return cell.blank(); }

class Painter {
 public:
  Painter(int rows, int cols, const PaintRows& rowAt, const PaintTerminal& t)
      : rows_(rows), cols_(cols), rowAt_(rowAt), t_(t) {}

  std::string paint(const PaintLook& endLook) {
    clearLook_ = chooseClearLook();
    out_ = lookChange(nullptr, clearLook_, t_) + t_.clear;
    look_ = clearLook_;
    row_ = 0;
    col_ = 0;
    for (int r = 0; r < rows_; ++r) {
      rowAt_(r, cells_);
      paintRow(r);
    }
    out_ += lookChange(&look_, endLook, t_);
    out_ += t_.moveTo(0, 0);
    return out_;
  }

 private:
  // With back-colour erase the clear leaves the commonest blank background
  // behind; without it, the terminal's own colours, which only a terminal
  // without colours can count on.
  PaintLook chooseClearLook() {
    if (!t_.backColourErase || !t_.colours) return PaintLook{};
    // A screen has few backgrounds: a list searched beats a map's tree.
    struct Background {
      int colour;
      int blanks = 0;
      // The clear's foreground: one a plain cell of that background has, so the
      // first cell drawn need not change it.
      int foreground = 0;
      bool foregroundSeen = false;
    };
    std::vector<Background> backgrounds;
    const auto entry = [&](int colour) -> Background& {
      for (Background& b : backgrounds)
        if (b.colour == colour) return b;
      return backgrounds.emplace_back(Background{colour});
    };
    for (int r = 0; r < rows_; ++r) {
      rowAt_(r, cells_);
      for (const PaintCell& cell : cells_) {
        if (cell.look.reverse) continue;
        Background& b = entry(cell.look.background);
        if (isBlank(cell)) ++b.blanks;
        if (!cell.look.bold && !b.foregroundSeen) {
          b.foreground = cell.look.foreground;
          b.foregroundSeen = true;
        }
      }
    }
    const Background* best = nullptr;
    for (const Background& b : backgrounds)
      if (b.blanks > 0 && (best == nullptr || b.blanks > best->blanks ||
                           (b.blanks == best->blanks && b.colour < best->colour)))
        best = &b;
    if (best == nullptr) return PaintLook{};
    return {best->foreground, best->colour, false, false};
  }

  bool covered(const PaintCell& cell) const {
    if (!isBlank(cell) || cell.look.reverse) return false;
    if (!t_.colours) return true;
    return t_.backColourErase && cell.look.background == clearLook_.background;
  }

  void paintRow(int r) {
    const std::vector<PaintCell>& row = cells_;
    const int width = cols_;
    int last = width - 1;
    while (last >= 0 && covered(row[static_cast<std::size_t>(last)])) --last;
    // A blank end in one background of its own: an erase, where it erases in
    // the current background.
    int eraseFrom = last + 1;
    if (t_.backColourErase && !t_.eraseLine.empty() && last == width - 1) {
      const PaintCell& end = row[static_cast<std::size_t>(last)];
      int start = last;
      while (start > 0 && isBlank(row[static_cast<std::size_t>(start - 1)]) &&
             row[static_cast<std::size_t>(start - 1)].look == end.look)
        --start;
      if (isBlank(end) && !end.look.reverse && last - start + 1 > static_cast<int>(t_.eraseLine.size())) eraseFrom = start;
    }
    int c = 0;
    while (c < eraseFrom) {
      if (covered(row[static_cast<std::size_t>(c)])) {
        ++c;
        continue;
      }
      moveTo(r, c);
      c = writeRun(row, c, eraseFrom);
    }
    if (eraseFrom <= last) {
      moveTo(r, eraseFrom);
      setLook(shown(row[static_cast<std::size_t>(eraseFrom)]));
      out_ += t_.eraseLine;
    }
  }

  // Cells from `c` up to the next covered cell or `end`: each run of one glyph
  // in one look once, then repeated where that is shorter.
  int writeRun(const std::vector<PaintCell>& row, int c, int end) {
    while (c < end && !covered(row[static_cast<std::size_t>(c)])) {
      const PaintCell& cell = row[static_cast<std::size_t>(c)];
      const PaintLook look = shown(cell);
      int n = 1;
      while (c + n < end && row[static_cast<std::size_t>(c + n)].text() == cell.text() &&
             shown(row[static_cast<std::size_t>(c + n)]) == look)
        ++n;
      setLook(look);
      out_ += cell.text();
      // Only an ASCII character repeats everywhere: tmux, for one, repeats no
      // character written in UTF-8.
      const bool ascii = cell.size == 1 && static_cast<unsigned char>(cell.glyph[0]) < 0x80;
      const bool repeats = ascii || t_.repeatsAnyCharacter;
      const std::string repeated = n > 1 && repeats && t_.repeat ? t_.repeat(n - 1) : std::string();
      const std::size_t plain = cell.size * static_cast<std::size_t>(n - 1);
      if (!repeated.empty() && repeated.size() < plain) {
        out_ += repeated;
      } else {
        for (int i = 1; i < n; ++i) out_ += cell.text();
      }
      c += n;
      advance(n);
    }
    return c;
  }

  // What of a cell's look shows: a blank shows no foreground and no bold, so
  // it keeps the ones in force.
  PaintLook shown(const PaintCell& cell) const {
    if (!isBlank(cell) || cell.look.reverse) return cell.look;
    return {look_.foreground, cell.look.background, look_.bold, false};
  }

  void advance(int n) {
    col_ += n;
    // At the last column the cursor waits to wrap; where it then stands
    // differs between terminals.
    if (col_ >= cols_) col_ = -1;
  }

  void setLook(const PaintLook& look) {
    if (look == look_) return;
    out_ += lookChange(&look_, look, t_);
    look_ = look;
  }

  // The cheapest known way to the cell: the cursor addressed, moved along its
  // row, or over covered blanks written as blanks.
  void moveTo(int r, int c) {
    if (row_ == r && col_ == c) return;
    std::string best = t_.moveTo(r, c);
    const auto consider = [&](const std::string& way) {
      if (!way.empty() && way.size() < best.size()) best = way;
    };
    if (row_ == r && col_ >= 0 && col_ < c) {
      if (t_.right) consider(t_.right(c - col_));
      if (!look_.reverse && (!t_.colours || look_.background == clearLook_.background) && c - col_ <= 4)
        consider(std::string(static_cast<std::size_t>(c - col_), ' '));
    }
    if (row_ != r && col_ == c && t_.toRow) consider(t_.toRow(r));
    if (row_ != r && c == 0 && t_.toRow && !t_.carriageReturn.empty()) consider(t_.carriageReturn + t_.toRow(r));
    if (row_ == r && c == 0 && !t_.carriageReturn.empty()) consider(t_.carriageReturn);
    out_ += best;
    row_ = r;
    col_ = c;
  }

  const int rows_;
  const int cols_;
  const PaintRows& rowAt_;
  const PaintTerminal& t_;
  std::vector<PaintCell> cells_;  // the row being painted
  PaintLook clearLook_;
  PaintLook look_;
  std::string out_;
  int row_ = 0;
  int col_ = 0;
};

}  // namespace

std::string lookChange(const PaintLook* from, const PaintLook& to, const PaintTerminal& t) {
  const bool reset = from == nullptr || (from->bold && !to.bold) || (from->reverse && !to.reverse);
  std::vector<std::string> pieces;
  if (reset) pieces.push_back(t.reset);
  if (to.bold && (reset || !from->bold)) pieces.push_back(t.bold);
  if (to.reverse && (reset || !from->reverse)) pieces.push_back(t.reverse);
  if (t.colours) {
    if (to.foreground >= 0 && (reset || from->foreground != to.foreground)) pieces.push_back(t.foreground(to.foreground));
    if (to.background >= 0 && (reset || from->background != to.background)) pieces.push_back(t.background(to.background));
  }
  return joined(pieces);
}

std::string paintWindow(int rows, int cols, const PaintRows& rowAt, const PaintTerminal& terminal,
                        const PaintLook& endLook) {
  return Painter(rows, cols, rowAt, terminal).paint(endLook);
}

}  // namespace morvante
