// The screen in a window of 80x24: the same screen as in 80x25, one row left out,
// which is a blank row of the main screen, or the shortcuts line while the help
// page covers the rows above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

template <typename T>
std::vector<T> without(std::vector<T> rows, int row) {
  rows.erase(rows.begin() + (row - 1));
  return rows;
}

bool blank(const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; }

TEST(ShortWindow, ShowsEveryScreenWithOneRowLeftOut) {
  struct Case {
    const char* what;
    const char* script;
    int leftOut;  // the row of the 25 that the 24-row window goes without
  };
  const Case cases[] = {
      {"start-up", "", 24},
      {"a calculation with the bar moved", "2<Enter>3<F5><Up><Up>", 24},
      {"radians, the angle row redrawn", "<Up><Up><F3>", 24},
      {"the error box", "1<Enter>0/", 24},
      {"the main screen after the error box", "1<Enter>0/x", 24},
      {"the help page", "H", 25},
      {"the main screen after the help page", "7Hx", 24},
      {"the help page after a fault was dismissed", "1<Enter>0/xH", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto full = runReplay(c.script);
    const auto shortWindow = runReplay(c.script, "--colours --rows 24");
    ASSERT_EQ(full.text.size(), 25u);
    ASSERT_EQ(shortWindow.text.size(), 24u);
    EXPECT_EQ(shortWindow.text, without(full.text, c.leftOut));
    EXPECT_EQ(shortWindow.colours, without(full.colours, c.leftOut));
    if (c.leftOut != 25) {
      EXPECT_TRUE(blank(full.text[c.leftOut - 1])) << full.text[c.leftOut - 1];
    }
    EXPECT_EQ(shortWindow.statusLine, full.statusLine);  // the cursor stays above the row left out
  }
}

TEST(ShortWindow, TheClosingNoticeIsWholeInEitherWindow) {
  const auto full = runReplay("<Esc>", "--rows 25");
  const auto shortWindow = runReplay("<Esc>", "--rows 24");
  EXPECT_EQ(shortWindow.text, without(full.text, 24));
  EXPECT_TRUE(shortWindow.ended());
}

}  // namespace
}  // namespace morvante
