// The replay tool's contract as other tests rely on it: the shape of its report,
// its statuses and its refusal of bad scripts and arguments.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 of one
// accented letter add 1, not 2.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ReplayTool, ReportsTwentyFiveRowsOfEightyCellsThenColoursThenStatus) {
  const auto r = runReplay("12<Enter>");
  ASSERT_EQ(r.status, 0);
  // Both sizes are asserted, not just expected, because the loop below indexes 25 rows of each.
  ASSERT_EQ(r.text.size(), 25u);
  ASSERT_EQ(r.colours.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(codePoints(r.text[i]), 80u);
    // Two hex digits per cell, foreground then background: 80 cells give 160.
    EXPECT_EQ(r.colours[i].size(), 160u);
    EXPECT_EQ(r.colours[i].find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_EQ(r.statusLine.rfind("cursor ", 0), 0u);
  EXPECT_FALSE(r.ended());
}

TEST(ReplayTool, TheAmericanSpellingOfColoursGivesTheSameReport) {
  const auto british = runReplay("2<Enter>3<F5>", "--colours");
  const auto american = runReplay("2<Enter>3<F5>", "--colors");
  // Checked first, since two failed runs could leave equal, empty reports and pass the
  // comparisons.
  ASSERT_EQ(american.status, 0) << american.errors;
  EXPECT_EQ(american.colours, british.colours);
  EXPECT_EQ(american.text, british.text);
}

TEST(ReplayTool, WithoutColoursTheStatusFollowsTheText) {
  const auto r = runReplay("<Esc>", "");
  ASSERT_EQ(r.status, 0);
  // runReplay files every line after row 25 except the last as a colour row, so empty means that
  // at most the status line followed the text.
  EXPECT_TRUE(r.colours.empty());
  EXPECT_EQ(r.statusLine, "cursor 13,1 beeps 0 ended yes");
}

TEST(ReplayTool, KeysAfterTheExitAreNotRun) {
  const auto r = runReplay("<Esc>123");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ended());
}

TEST(ReplayTool, BadScriptsAndArgumentsEndWithStatusTwoAndAMessage) {
  struct Case {
    const char* script;
    const char* args;
    // A piece of text that standard error must contain.
    const char* named;
  };
  const Case cases[] = {
      {"1<Bogus>", "", "Bogus"},
      {"1<Enter", "", "<Enter"},
      {"1\t", "", "code 9"},
      {"", "--frobnicate", "--frobnicate"},
      {"", "--rows 23", "--rows takes 24 or 25"},
      {"", "--rows", "--rows takes 24 or 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + std::string(" ") + c.args);
    const auto r = runReplay(c.script, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    // The first output lines always land in text, so an empty one means nothing reached standard
    // output.
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(ReplayTool, HelpDescribesTheScriptAndSucceeds) {
  const auto r = runReplay("", "--help");
  EXPECT_EQ(r.status, 0);
  // Here text holds the first lines of the help, not screen rows; the assertion guards the index
  // below.
  ASSERT_FALSE(r.text.empty());
  EXPECT_NE(r.text[0].find("morvante-replay"), std::string::npos);
}

}  // namespace
}  // namespace morvante
