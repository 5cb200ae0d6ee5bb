// Pastes: which texts are one number, and what a paste does to the stack compared
// with the keys a user would type for it.
#include "control/paste.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

TEST(PastedNumber, OneNumberWithBlanksAndOneLineEndIsANumberNothingElseIs) {
  const struct {
    std::string text;
    bool number;
    bool lineEnd;
  } rows[] = {
      {"-1.5e-3", true, false},  {" 42\n", true, true},      {"42\r", true, true},
      {"\t.5 ", true, false},    {"1.", true, false},         {"1e400", true, false},
      {"2.5E+3", true, false},   {"-0", true, false},         {" 7 \r ", true, true},
      {std::string(24, '9'), true, false},                     {"-" + std::string(23, '9'), true, false},
      {std::string(25, '9'), false, false},                    {"1.2.3", false, false},
      {"--5", false, false},     {"+5", false, false},        {"5-", false, false},
      {".", false, false},       {"-", false, false},         {"", false, false},
      {"\n", false, false},      {"1e", false, false},        {"1e-", false, false},
      {"1e5.5", false, false},   {"1E5E5", false, false},     {"42\n\n", false, false},
      {"4 2", false, false},     {"0x10", false, false},      {"1\r2", false, false},
      {"e5", false, false},      {"1,5", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("\"" + row.text + "\"");
    const auto n = readPastedNumber(row.text);
    ASSERT_EQ(n.has_value(), row.number);
    if (n) {
      EXPECT_EQ(n->lineEnd, row.lineEnd);
    }
  }
  const auto n = readPastedNumber(" -12.5e-07\n");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->mantissa, "12.5");
  EXPECT_TRUE(n->negative);
  EXPECT_TRUE(n->hasExponent);
  EXPECT_TRUE(n->exponentNegative);
  EXPECT_EQ(n->exponent, "07");
}

// A paste and the keys it stands for leave the same screen; for a number that
// means a new number, with chs (F4 on the start-up bar row) for each minus.
TEST(Paste, LeavesTheScreenTheKeysItStandsForLeave) {
  const struct {
    const char* what;
    const char* pasted;
    const char* typed;
  } rows[] = {
      {"a negative number with a negative exponent", "<paste>-1.5e-3</paste>", "1.5<F4>e<F4>3"},
      {"blanks and a line end push it", "<paste> 42<Enter></paste>", "42<Enter>"},
      {"a number being typed is ended first", "12<paste> 42<Enter></paste>", "12<Enter>42<Enter>"},
      {"a number being typed is not extended", "5<paste>3</paste>", "5<Enter>3"},
      {"after Enter the number replaces X", "5<Enter><paste>3</paste>", "5<Enter>3"},
      {"after an operation the stack lifts", "2<Enter>3+<paste>-7</paste>", "2<Enter>3+7<F4>"},
      {"a plus sign types nothing", "<paste>2.5e+3</paste>", "2.5e3"},
      {"too large for a double: typed, not yet read", "<paste>1e400</paste>", "1e400"},
      {"and read at Enter as typing is", "<paste>1e400</paste><Enter>", "1e400<Enter>"},
      {"two points: typed as keys", "<paste>1.2.3</paste>", "1.2.3"},
      {"two minus signs: typed as keys", "7<Enter>6<paste>--5</paste>", "7<Enter>6--5"},
      {"too long: typed as keys", "<paste>1234567890123456789012345</paste>",
       "1234567890123456789012345"},
      {"keys in a paste", "<paste>2<Enter>3*h</paste>x", "2<Enter>3*hx"},
      {"the help page takes the next pasted key", "<paste>2h3+</paste>1", "2h3+1"},
      {"a paste on the help page is typed", "h<paste>3<Esc>+4</paste>", "h3+4"},
      {"a paste on the error box is typed", "0<Enter>/<paste>5.5<Enter></paste>", "0<Enter>/5.5<Enter>"},
      {"Escape in a paste is never pressed", "<paste>1<Esc><Esc><Enter>2<Esc></paste>", "1<Enter>2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ": " + row.pasted);
    const auto pasted = runReplay(row.pasted);
    const auto typed = runReplay(row.typed);
    ASSERT_EQ(pasted.status, 0) << pasted.errors;
    ASSERT_EQ(typed.status, 0) << typed.errors;
    EXPECT_EQ(pasted.text, typed.text);
    EXPECT_EQ(pasted.statusLine, typed.statusLine);
  }
}

TEST(Paste, NumberGivesTheRegisterTextTypingGives) {
  const auto r = runReplay("9<Enter>8<paste>-1.5e-3<Enter></paste>");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.shown(1), "-.0015");
  EXPECT_EQ(r.shown(2), "-.0015");
  EXPECT_EQ(r.shown(3), " 8");
  EXPECT_EQ(r.shown(4), " 9");
  EXPECT_FALSE(r.ended());
}

}  // namespace
}  // namespace morvante
