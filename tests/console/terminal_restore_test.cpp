// The reset string written on the way out of a fatal signal is built from
// terminfo strings, whose padding only the curses library understands.
#include "console/terminal_restore.hpp"

#include <gtest/gtest.h>

namespace morvante {
namespace {

TEST(TerminalRestore, PaddingIsTakenOutOfTerminfoStrings) {
  const struct {
    std::string in, out;
  } rows[] = {
      {"\x1b[?1049l", "\x1b[?1049l"},
      {"\x1b[m$<2>", "\x1b[m"},
      {"$<5/>\x1b[?25h$<1*>", "\x1b[?25h"},
      {"cost $5", "cost $5"},      // a dollar sign alone is text
      {"\x1b[m$<2", "\x1b[m$<2"},  // unterminated: left as it is
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(withoutPadding(row.in), row.out);
  }
}

}  // namespace
}  // namespace morvante
