// The whole-window painter against a small terminal of our own that reads the
// bytes it sends: for terminals with and without back-colour erase, repeat,
// relative moves and colours, and for tmux, whose repeat holds only for ASCII,
// every cell comes out as the grid has it, and the terminal is left in the look
// and at the place promised.
#include "terminal/terminal_paint.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace morvante {
namespace {

using PaintGrid = std::vector<std::vector<PaintCell>>;

// Reads the subset of xterm's sequences the painter may send: SGR (0, 1, 7,
// 30-37, 40-47, 90-97, 100-107), CUP, CUF, VPA, REP, EL, ED 2, CR and UTF-8
// text, with xterm's deferred wrap at the last column. Erases fill with the
// current background when `bce` is set, with the terminal's own (-1) else.
// With `asciiRepeat`, as in tmux, REP after a character of several bytes
// repeats nothing.
class MiniTerminal {
 public:
  MiniTerminal(int rows, int cols, bool bce, bool asciiRepeat)
      : rows_(rows), cols_(cols), bce_(bce), asciiRepeat_(asciiRepeat) {
    grid_.assign(static_cast<std::size_t>(rows), std::vector<PaintCell>(static_cast<std::size_t>(cols)));
  }

  void read(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size() && !::testing::Test::HasFailure();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "an escape that is no CSI at " << i;
        std::size_t j = i + 2;
        while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
        ASSERT_LT(j, bytes.size());
        csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (b == '\r') {
        col_ = 0;
        ++i;
      } else {
        ASSERT_GE(b, 0x20) << "a control byte " << int(b);
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        put(bytes.substr(i, n));
        i += n;
      }
    }
  }

  const PaintCell& at(int r, int c) const { return grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
  const PaintLook& look() const { return look_; }
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  static std::vector<int> numbers(const std::string& params) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = params.find(';', start);
      const std::string part = params.substr(start, end - start);
      out.push_back(part.empty() ? 0 : std::stoi(part));
      if (end == std::string::npos) return out;
      start = end + 1;
    }
  }

  void csi(const std::string& params, char final) {
    const std::vector<int> p = numbers(params);
    const int n = std::max(p[0], 1);
    switch (final) {
      case 'm': sgr(p); break;
      case 'H':
        row_ = n - 1;
        col_ = (p.size() > 1 ? std::max(p[1], 1) : 1) - 1;
        break;
      case 'C': col_ = std::min(col_ + n, cols_ - 1); break;
      case 'd': row_ = n - 1; break;
      case 'b':
        if (asciiRepeat_ && last_.size() > 1) break;
        for (int k = 0; k < p[0]; ++k) put(last_);
        break;
      case 'K':
        for (int c = col_; c < cols_; ++c) erase(row_, c);
        break;
      case 'J':
        ASSERT_EQ(p[0], 2);
        for (int r = 0; r < rows_; ++r)
          for (int c = 0; c < cols_; ++c) erase(r, c);
        break;
      default: FAIL() << "unexpected CSI " << params << final;
    }
  }

  void sgr(const std::vector<int>& p) {
    for (int v : p) {
      if (v == 0) look_ = PaintLook{};
      else if (v == 1) look_.bold = true;
      else if (v == 7) look_.reverse = true;
      else if (v >= 30 && v <= 37) look_.foreground = v - 30;
      else if (v >= 90 && v <= 97) look_.foreground = v - 82;
      else if (v >= 40 && v <= 47) look_.background = v - 40;
      else if (v >= 100 && v <= 107) look_.background = v - 92;
      else ADD_FAILURE() << "unexpected SGR " << v;
    }
  }

  void erase(int r, int c) {
    if (r >= rows_ || c >= cols_) return ADD_FAILURE() << "erased outside the window at row " << r;
    grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {" ", {-1, bce_ ? look_.background : -1, false, false}};
  }

  void put(const std::string& glyph) {
    if (col_ >= cols_) {  // the deferred wrap
      col_ = 0;
      ++row_;
    }
    if (row_ >= rows_) return ADD_FAILURE() << "written below the last row";
    grid_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = {glyph, look_};
    last_ = glyph;
    ++col_;
  }

  int rows_, cols_;
  bool bce_, asciiRepeat_;
  std::vector<std::vector<PaintCell>> grid_;
  PaintLook look_;
  int row_ = 0, col_ = 0;
  std::string last_ = " ";
};

std::string sgrOf(int base, int colour) {
  return "\x1b[" + std::to_string(colour < 8 ? base + colour : base + 60 + colour - 8) + "m";
}

struct Kind {
  const char* name;
  bool bce, colours, repeat, relative;
  bool anyCharacter;  // the painter is told REP holds for any character
  bool asciiRepeat;   // the terminal repeats only ASCII
};

PaintTerminal terminalOf(const Kind& k) {
  PaintTerminal t;
  t.clear = "\x1b[H\x1b[2J";
  t.backColourErase = k.bce;
  t.colours = k.colours;
  t.reset = "\x1b[m";
  t.bold = "\x1b[1m";
  t.reverse = "\x1b[7m";
  t.eraseLine = "\x1b[K";
  t.carriageReturn = "\r";
  t.foreground = [](int c) { return sgrOf(30, c); };
  t.background = [](int c) { return sgrOf(40, c); };
  t.moveTo = [](int r, int c) { return "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H"; };
  if (k.relative) {
    t.right = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
    t.toRow = [](int r) { return "\x1b[" + std::to_string(r + 1) + "d"; };
  }
  if (k.repeat) t.repeat = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
  t.repeatsAnyCharacter = k.anyCharacter;
  return t;
}

const Kind kKinds[] = {
    {"xterm-256color", true, true, true, true, true, false},
    {"TERM=xterm-256color inside tmux", true, true, true, true, false, true},
    {"no back-colour erase, no repeat", false, true, false, true, false, false},
    {"cursor addressing alone", true, true, false, false, false, false},
    {"no colours", false, false, true, true, false, false},
};
const Kind& kXterm = kKinds[0];
const Kind& kInsideTmux = kKinds[1];

// What a cell shows: a blank has no foreground or boldness to see; without
// colours only the attributes show.
PaintCell seen(PaintCell cell, bool colours) {
  if (!colours) cell.look.foreground = cell.look.background = -1;
  if (cell.blank() && !cell.look.reverse) {
    cell.look.foreground = -1;
    cell.look.bold = false;
  }
  return cell;
}

void expectPainted(const PaintGrid& grid, const Kind& kind, std::size_t* bytes = nullptr) {
  const PaintTerminal t = terminalOf(kind);
  const PaintLook end = kind.colours ? PaintLook{0, 7, false, false} : PaintLook{};
  const int rows = static_cast<int>(grid.size()), cols = static_cast<int>(grid[0].size());
  const std::string out = paintWindow(
      rows, cols, [&](int r, std::vector<PaintCell>& cells) { cells = grid[static_cast<std::size_t>(r)]; }, t, end);
  if (bytes != nullptr) *bytes = out.size();
  MiniTerminal term(rows, cols, kind.bce, kind.asciiRepeat);
  term.read(out);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const PaintCell want = seen(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], kind.colours);
      const PaintCell got = seen(term.at(r, c), kind.colours);
      ASSERT_TRUE(want.text() == got.text() && want.look == got.look)
          << "row " << r << " col " << c << ": want '" << want.text() << "' fg " << want.look.foreground << " bg "
          << want.look.background << ", got '" << got.text() << "' fg " << got.look.foreground << " bg "
          << got.look.background;
    }
  EXPECT_EQ(term.look(), end);
  EXPECT_EQ(term.row(), 0);
  EXPECT_EQ(term.col(), 0);
}

// A panel in the manner of the main screen: a title bar, a framed box with a
// shadow in a blue field, text in the last column, a reversed blank, and a row
// ending in blanks of its own colour.
PaintGrid panel(int rows, int cols) {
  PaintGrid g(static_cast<std::size_t>(rows), std::vector<PaintCell>(static_cast<std::size_t>(cols), {" ", {15, 1, false, false}}));
  const auto set = [&](int r, int c, const std::string& glyph, PaintLook look) {
    g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {glyph, look};
  };
  const PaintLook title{11, 4, false, false}, box{0, 7, false, false}, shadow{15, 0, false, false};
  const std::string text = "MORVANTE calculator";
  for (int c = 0; c < cols; ++c) set(0, c, c >= 5 && c - 5 < static_cast<int>(text.size()) ? std::string(1, text[static_cast<std::size_t>(c - 5)]) : " ", title);
  for (int r = 2; r < rows - 2; ++r) {
    set(r, 2, " ", shadow);
    for (int c = 3; c < cols - 3; ++c) set(r, c, r == 2 || r == rows - 3 ? "\u2550" : (c % 7 == 0 ? "x" : " "), box);
  }
  set(rows - 2, cols - 1, "#", box);
  set(rows - 2, 4, " ", {0, 7, false, true});
  for (int c = cols / 2; c < cols; ++c) set(rows - 1, c, " ", title);
  set(1, 6, "-", {2, 1, true, false});
  for (int c = 8; c < 30; ++c) set(1, c, "-", box);
  return g;
}

TEST(TerminalPaint, EveryCellComesOutAsTheGridHasIt) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    expectPainted(panel(12, 40), kind);
  }
}

TEST(TerminalPaint, RandomGridsComeOutWhole) {
  std::mt19937 rng(20261231);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const std::string glyphs[] = {" ", " ", " ", "-", "a", "\u2550", "\u2502"};
  for (int round = 0; round < 200; ++round) {
    const int rows = 1 + pick(6), cols = 1 + pick(20);
    PaintGrid g(static_cast<std::size_t>(rows), std::vector<PaintCell>(static_cast<std::size_t>(cols)));
    PaintCell cell{" ", {7, 0, false, false}};
    for (auto& row : g)
      for (PaintCell& c : row) {
        // Runs, as screens have them: a cell is often the one before it.
        if (pick(3) == 0) cell = {glyphs[pick(7)], {pick(16), pick(8), pick(5) == 0, pick(9) == 0}};
        c = cell;
      }
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(kind.name) + ", round " + std::to_string(round));
      expectPainted(g, kind);
    }
  }
}

// The bytes go where they must: a row of one character repeats it, the blanks
// the clear leaves cost nothing, and colours change once per run.
TEST(TerminalPaint, RunsRepeatAndBlanksCostNothing) {
  PaintGrid g(3, std::vector<PaintCell>(80, {" ", {15, 1, false, false}}));
  for (PaintCell& c : g[1]) c = {"-", {0, 7, false, false}};
  std::size_t bytes = 0;
  for (const Kind* kind : {&kXterm, &kInsideTmux}) {
    SCOPED_TRACE(kind->name);
    expectPainted(g, *kind, &bytes);
    EXPECT_LE(bytes, 50u);
  }
  // A line character of three bytes repeats where the terminal repeats any
  // character; inside tmux its run is sent whole.
  for (PaintCell& c : g[1]) c = {"\u2550", c.look};
  expectPainted(g, kXterm, &bytes);
  EXPECT_LE(bytes, 50u);
  expectPainted(g, kInsideTmux, &bytes);
  EXPECT_GE(bytes, 240u);
}

TEST(TerminalPaint, ColourChangesAreOneSequence) {
  const PaintTerminal t = terminalOf(kXterm);
  const PaintLook a{15, 1, false, false}, b{0, 7, true, false};
  EXPECT_EQ(lookChange(nullptr, a, t), "\x1b[0;97;41m");
  EXPECT_EQ(lookChange(&a, b, t), "\x1b[1;30;47m");
  EXPECT_EQ(lookChange(&b, a, t), "\x1b[0;97;41m");  // bold off takes a reset
  EXPECT_EQ(lookChange(&a, PaintLook{15, 2, false, false}, t), "\x1b[42m");
}

}  // namespace
}  // namespace morvante
