// Pastes are data: numbers in every form people copy them in enter as the same
// numbers typed would, and anything else is refused whole with one bell, leaving
// the screen as it was. Run on the stack 4, 4, 3, 2.
#include "control/paste.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::Replay;
using replay::runReplay;

// X..T = 4, 4, 3, 2, X the result of an operation, so that a new number lifts.
const std::string kStack = "2<Enter>3<Enter>4<Enter>2<Enter>2*";
// U+2212 MINUS SIGN and U+2013 EN DASH as key-script bytes.
const std::string kMinusSign = "<code 226><code 136><code 146>";
const std::string kEnDash = "<code 226><code 128><code 147>";

int beeps(const Replay& r) {
  const std::size_t at = r.statusLine.find("beeps ");
  return at == std::string::npos ? -1 : std::stoi(r.statusLine.substr(at + 6));
}

TEST(ReadPaste, NumbersInTheirCopiedFormsAndNothingElse) {
  const struct {
    std::string text;
    std::vector<std::string> numbers;  // empty: refused
    bool lineEnd;
  } rows[] = {
      {"1.5D+20", {"1.5E20"}, false},
      {"-1.5D-16", {"-1.5E-16"}, false},
      {"1.5d3", {"1.5E3"}, false},
      {"\xE2\x88\x92" "5", {"-5"}, false},
      {"\xE2\x80\x93" "2e\xE2\x88\x92" "3", {"-2E-3"}, false},
      {"+5", {"5"}, false},
      {" 42 \r\n", {"42"}, true},
      {"1\n2\n", {"1", "2"}, true},
      {"1\t2\t3", {"1", "2", "3"}, false},
      {"1\r\n\r\n 2 \t", {"1", "2"}, false},
      {"007", {"007"}, false},
      {"0.5", {"0.5"}, false},
      {"-0", {"-0"}, false},
      {"1e-400", {"1E-400"}, false},                        // reads as 0, as typed
      {std::string(23, '9'), {std::string(23, '9')}, false},  // as long as X may be
      {"-" + std::string(23, '9'), {"-" + std::string(23, '9')}, false},
      {std::string(24, '9'), {"1E24"}, false},
      {"1234567890123456789012345", {"1.234567890123457E24"}, false},
      {"-0.000000000000000000000000123", {"-1.23E-25"}, false},
      {"0." + std::string(30, '0') + "5e31", {"5"}, false},
      {"0." + std::string(400, '0') + "1e400", {".1"}, false},
      {"1" + std::string(400, '0'), {}, false},  // read whole, not its first digits
      {"1,5", {}, false},
      {"1 000", {}, false},
      {"1e999", {}, false},
      {"-1.8e308", {}, false},
      {"1.2.3", {}, false},
      {"--5", {}, false},
      {"+-5", {}, false},
      {"5-", {}, false},
      {".", {}, false},
      {"1e", {}, false},
      {"e5", {}, false},
      {"1e5.5", {}, false},
      {"0x10", {}, false},
      {"Crash", {}, false},
      {"1\n2\nx", {}, false},
      {"1\x1b[A", {}, false},
      {"\xC3\xA9", {}, false},
      {"", {}, false},
      {" \t\r\n", {}, false},
      {std::string(kMaxPaste + 1, '1'), {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("\"" + row.text.substr(0, 40) + "\"");
    const std::optional<PastedNumbers> paste = readPaste(row.text);
    ASSERT_EQ(paste.has_value(), !row.numbers.empty());
    if (!paste) continue;
    EXPECT_EQ(paste->numbers, row.numbers) << paste->numbers[0];
    EXPECT_EQ(paste->lineEnd, row.lineEnd);
  }
}

// F4 on the start-up bar row is chs, the way a user types a minus.
TEST(Paste, EntersWhatTypingTheSameNumberEnters) {
  const struct {
    std::string pasted, typed;
  } rows[] = {
      {"<paste>1.5D+20</paste>", "1.5e20"},
      {"<paste>-1.5D-16</paste>", "1.5<F4>e<F4>16"},
      {"<paste>1.797693134862315D+308<Enter></paste>", "1.797693134862315e308<Enter>"},
      {"<paste>7.297317019779999D-05</paste>+", "7.297317019779999e<F4>05+"},
      {"<paste>1.5d3</paste>", "1.5e3"},
      {"<paste>" + kMinusSign + "5</paste>", "5<F4>"},
      {"<paste>" + kEnDash + "5<Enter></paste>", "5<F4><Enter>"},
      {"<paste>+5</paste>", "5"},
      {"<paste>1234567890123456789012345</paste><Enter>", "1.234567890123457e24<Enter>"},
      {"<paste>1<Enter>2<Enter></paste>", "1<Enter>2<Enter>"},
      {"<paste>1<Tab>2<Tab>3</paste>*", "1<Enter>2<Enter>3*"},
      {"<paste> 42 <Enter></paste>", "42<Enter>"},
      {"<paste>0.5</paste>", "0.5"},
      {"<paste>" + std::string(23, '9') + "</paste>", std::string(23, '9')},
      {"12<paste>3</paste>", "12<Enter>3"},
      {"5<Enter><paste>3</paste>", "5<Enter>3"},
      {"+<paste>7</paste>", "+7"},
      {"5<paste>1e-400<Enter></paste>", "5<Enter>1e<F4>400<Enter>"},
      // What waits for a key takes the paste as the key that closes it.
      {"h<paste>12</paste>", "h<Up>12"},
      {"h<paste>-5</paste>", "h<Up>5<F4>"},
      {"h<paste>1e-5</paste>", "h<Up>1e<F4>5"},
      {"0<Enter>/<paste>-5.5<Enter></paste>", "0<Enter>/<Up>5.5<F4><Enter>"},
      // Ctrl+L repaints a page and leaves it showing.
      {"h<Ctrl-l>", "h"},
      {"h<Ctrl-l>7", "h<Up>"},
      {"0<Enter>/<Ctrl-l>", "0<Enter>/"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pasted);
    const Replay pasted = runReplay(kStack + row.pasted);
    const Replay typed = runReplay(kStack + row.typed);
    ASSERT_EQ(pasted.status, 0) << pasted.errors;
    ASSERT_EQ(typed.status, 0) << typed.errors;
    EXPECT_EQ(pasted.text, typed.text);
    EXPECT_EQ(pasted.colours, typed.colours);
    EXPECT_EQ(pasted.statusLine, typed.statusLine);
  }
}

TEST(Paste, TheDisplayFormPushedShowsTheStackBelowIt) {
  const Replay r = runReplay(kStack + "<paste>1.5D+20<Enter></paste>");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.shown(1), " 1.5D+20");
  EXPECT_EQ(r.shown(2), " 1.5D+20");
  EXPECT_EQ(r.shown(3), " 4");
  EXPECT_EQ(r.shown(4), " 4");
}

TEST(Paste, AnythingButNumbersIsRefusedWholeWithOneBell) {
  const std::string refused[] = {
      "1,5", "1 000", "+5+", "1.5D+20x", "C", "S", "D", "R", "r", "c", "Hello", "1e999",
      "1<Enter>2<Enter>x", "<Esc>", "1<Esc>2", "<BS>", "<code 233>5", "5<code 128>",
      std::string(kMaxPaste + 1, 'R'), std::string(kMaxPaste / 2 + 1, '1') + "<Enter>",
  };
  for (const std::string& text : refused) {
    for (const std::string before : {"", "7", "h", "0<Enter>/"}) {
      SCOPED_TRACE("after \"" + before + "\": " + text.substr(0, 40));
      // The key that closes a page, for the paste that closes it.
      const std::string closes = before == "h" || before == "0<Enter>/" ? "<Up>" : "";
      const Replay pasted = runReplay(kStack + before + "<paste>" + text + "</paste>");
      const Replay unchanged = runReplay(kStack + before + closes);
      ASSERT_EQ(pasted.status, 0) << pasted.errors;
      EXPECT_EQ(pasted.text, unchanged.text);
      EXPECT_EQ(pasted.colours, unchanged.colours);
      EXPECT_EQ(beeps(pasted), beeps(unchanged) + 1);
      EXPECT_FALSE(pasted.ended());
    }
  }
}

// Both sides of the limit, with a number that would still be taken if the
// reader or the program cut the paste short at the limit instead of refusing it.
TEST(Paste, APasteOfTheLimitIsTakenAndOneByteMoreIsRefused) {
  const Replay atLimit = runReplay(kStack + "<paste>5" + std::string(kMaxPaste - 1, ' ') + "</paste>");
  ASSERT_EQ(atLimit.status, 0) << atLimit.errors;
  EXPECT_EQ(atLimit.shown(1), " 5");
  EXPECT_EQ(atLimit.shown(2), " 4");
  EXPECT_EQ(beeps(atLimit), 0);

  const Replay over = runReplay(kStack + "<paste>5" + std::string(kMaxPaste, ' ') + "</paste>");
  const Replay unchanged = runReplay(kStack);
  ASSERT_EQ(over.status, 0) << over.errors;
  EXPECT_EQ(over.text, unchanged.text);
  EXPECT_EQ(beeps(over), beeps(unchanged) + 1);
}

}  // namespace
}  // namespace morvante
