// The fixed screens, text and colours, compared cell by cell with the
// expected screens in tests/golden (painted independently by make_golden.py).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

// A file that cannot be opened yields an empty vector, not an error, so callers must check the
// line count.
std::vector<std::string> goldenLines(const std::string& name) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/tests/golden/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The golden name gets ".txt" and ".colours" appended to find its two files; status must equal the
// replay's whole status line.
struct GoldenCase {
  const char* golden;
  const char* script;
  const char* status;
};

const GoldenCase kCases[] = {
    {"startup", "", "cursor 11,1 beeps 0 ended no"},
    {"help", "H", "cursor 24,79 beeps 0 ended no"},
    {"help_keys", "HH", "cursor 24,79 beeps 0 ended no"},
    {"help_keys", "hh", "cursor 24,79 beeps 0 ended no"},
    {"error_box", "1<Enter>0/", "cursor 14,1 beeps 0 ended no"},
    {"closing_notice", "<Esc>", "cursor 13,1 beeps 0 ended yes"},
};

TEST(GoldenScreens, TextColoursAndCursorMatchTheExpectedScreens) {
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.golden);
    const replay::Replay r = replay::runReplay(c.script);
    // ASSERT leaves the whole test, so a failed replay also skips the cases after it.
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto text = goldenLines(std::string(c.golden) + ".txt");
    const auto colours = goldenLines(std::string(c.golden) + ".colours");
    // All four sizes are checked before the loop, because operator[] does no bounds check.
    ASSERT_EQ(text.size(), 25u);
    ASSERT_EQ(colours.size(), 25u);
    ASSERT_EQ(r.text.size(), 25u);
    ASSERT_EQ(r.colours.size(), 25u);
    for (int row = 0; row < 25; ++row) {
      // Rows are reported from 1: index 0 shows as "row 1".
      SCOPED_TRACE("row " + std::to_string(row + 1));
      EXPECT_EQ(r.text[row], text[row]);
      EXPECT_EQ(r.colours[row], colours[row]);
    }
    EXPECT_EQ(r.statusLine, c.status);
  }
}

// The second page is no trap: any key closes it, the help key and Escape
// included, as any key other than the help key closes the first.
TEST(GoldenScreens, EitherHelpPageClosesToTheMainScreenOnAnyKey) {
  const auto startup = goldenLines("startup.txt");
  for (const char* keys : {"Hx", "HHx", "HHH", "hHh", "HH<Esc>", "HH<Enter>", "HH<F5>"}) {
    SCOPED_TRACE(keys);
    const replay::Replay r = replay::runReplay(keys);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.text, startup);
    EXPECT_EQ(r.statusLine, "cursor 10,39 beeps 0 ended no") << "the cursor back on X, no bell";
  }
}

}  // namespace
}  // namespace morvante
