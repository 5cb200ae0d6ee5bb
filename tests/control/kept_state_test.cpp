// The state file's text: what a run writes reads back as the same state, and
// every kind of bad text is refused with its line and what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "control/kept_state.hpp"

namespace morvante {
namespace {

const std::string kGood =
    "morvante state 1\n"
    "X \"-1.5D-16\"\n"
    "Y \" 12\"\n"
    "Z \" .5\"\n"
    "T \" 0\"\n"
    "lastX \" 3\"\n"
    "storage \"\"\n"
    "fix 4\n"
    "angle RAD\n"
    "bar 2\n";

TEST(StateFile, WhatIsWrittenReadsBackTheSame) {
  const auto parsed = parseStateFile(kGood);
  ASSERT_TRUE(std::holds_alternative<KeptState>(parsed));
  const KeptState& k = std::get<KeptState>(parsed);
  EXPECT_EQ(k.X, "-1.5D-16");
  EXPECT_EQ(k.storage, "");
  EXPECT_EQ(k.fixDigits, 4);
  EXPECT_TRUE(k.radians);
  EXPECT_EQ(k.barRow, 2);
  // Comparing the whole text also covers the fields not checked one by one above, such as Y, Z, T
  // and lastX.
  EXPECT_EQ(formatStateFile(k), kGood);
}

// A first --keep run and a run without it start from the same calculator.
TEST(StateFile, TheKeptStartIsTheStartUpState) {
  EXPECT_EQ(keptFrom(CalcState{}), KeptState{});
  CalcState applied;
  // A value other than the start's, so the comparison below fails if applying the kept state
  // leaves X alone.
  applied.X = "7";
  applyKept(KeptState{}, applied);
  CalcState start;
  start.X = start.Y = start.Z = start.T = start.lastX = " 0";  // as the first refresh writes them
  EXPECT_EQ(applied, start);
}

TEST(StateFile, EntriesInProgressAreWrittenAsTheNumbersTheyStandFor) {
  CalcState st;
  st.X = "1.50";
  // Beyond the range of a double, so it is kept as the largest value of 16 digits that still fits.
  // One more in the last digit, 1.797693134862316D+308, is refused on reading.
  st.Y = "1E400";
  st.Z = "-";
  st.lastX = "1.5E";
  st.storage = "";
  const KeptState k = keptFrom(st);
  EXPECT_EQ(k.X, " 1.5");
  EXPECT_EQ(k.Y, " 1.797693134862315D+308");
  EXPECT_EQ(k.Z, " 0");
  EXPECT_EQ(k.lastX, " 1.5");
  EXPECT_EQ(k.storage, "") << "a storage register never set stays unset";
  EXPECT_TRUE(std::holds_alternative<KeptState>(parseStateFile(formatStateFile(k))));
}

TEST(StateFile, BadTextIsRefusedWithItsLineAndWhatIsWrong) {
  auto with = [](const std::string& from, const std::string& to) {
    std::string s = kGood;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    // 0 when the fault belongs to the file as a whole: a missing line, too many bytes or no
    // content.
    int line;
    const char* what;
  };
  // The case with a zero byte gives its length, 4, because a string built from the bare literal
  // would stop at that byte. Its literal is split so that the 2 is not read as part of the octal
  // escape.
  const Case cases[] = {
      {with("state 1", "state 2"), 1, "unknown version '2'"},
      {"hello\n", 1, "not a MORVANTE state file"},
      {with("Y \" 12\"", "Y \"12\""), 3, "Y is not a register text"},
      {with("Y \" 12\"", "Y \" 1.20\""), 3, "Y is not a register text"},
      {with("Y \" 12\"", "Y \" 12"), 3, "Y is not a register text"},
      {with("Y \" 12\"", "Y \"1E400\""), 3, "Y is not a register text"},
      {with("Y \" 12\"", "Y \" 1.797693134862316D+308\""), 3, "Y is not a register text"},
      {with("Y \" 12\"", "Y \" 1 + 1\""), 3, "Y is not a register text"},
      {with("fix 4", "fix 17"), 8, "fix is not a number from 0 to 16"},
      {with("fix 4", "fix 4x"), 8, "fix is not a number from 0 to 16"},
      {with("fix 4", "fix 04"), 8, "fix is not a number from 0 to 16"},
      {with("fix 4", "fix 00"), 8, "fix is not a number from 0 to 16"},
      {with("fix 4", "fix +4"), 8, "fix is not a number from 0 to 16"},
      {with("fix 4", "fix -0"), 8, "fix is not a number from 0 to 16"},
      {with("bar 2", "bar 02"), 10, "bar is not a row from 0 to 7"},
      {with("angle RAD", "angle grad"), 9, "angle is neither DEG nor RAD"},
      {with("bar 2", "bar 8"), 10, "bar is not a row from 0 to 7"},
      {with("bar 2", "colour red"), 10, "unknown line 'colour red'"},
      {with("bar 2\n", "bar 2\nbar 3\n"), 11, "'bar' given twice"},
      {with("bar 2\n", ""), 0, "has no 'bar' line"},
      {with("bar 2\n", "bar 2"), 10, "has no line end"},
      {with(" 12", std::string(" 1\0" "2", 4)), 3, "not a text file"},
      {with("X \"-1.5D-16\"", "X \"-1.5D-16\" \xc3\xa9"), 2, "not a text file"},
      // An editor that saved it with CR LF line ends: the line and the cause.
      {with("\n", "\r\n"), 1, "ends with CR LF, not LF alone"},
      {std::string(5000, '\n'), 0, "larger than 4096 bytes"},
      {"", 0, "is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseStateFile(c.text);
    ASSERT_TRUE(std::holds_alternative<StateFileError>(parsed));
    EXPECT_EQ(std::get<StateFileError>(parsed).line, c.line);
    EXPECT_EQ(std::get<StateFileError>(parsed).what, c.what);
  }
}

}  // namespace
}  // namespace morvante
