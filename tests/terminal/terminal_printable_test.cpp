// Outside text in messages: no byte that a terminal would act on gets through.
#include "terminal/terminal_printable.hpp"

#include <gtest/gtest.h>

namespace morvante {
namespace {

TEST(TerminalPrintable, ControlsAndTheBackslashAreShownAsOctalEscapes) {
  const struct {
    std::string in;
    bool utf8;
    std::string out;
  } rows[] = {
      {"xterm-256color", true, "xterm-256color"},
      {"\x1b]2;OWNED\a\x1b[2J", true, "\\033]2;OWNED\\007\\033[2J"},
      {std::string("a\0b", 3), true, "a\\000b"},
      {"tab\there\r\n\x7f", true, "tab\\011here\\015\\012\\177"},
      {"back\\slash", true, "back\\134slash"},  // else "\033" typed literally would pass for an escape
      {"caf\xc3\xa9 \xe2\x88\x9a\xf0\x9f\x99\x82", true, "caf\xc3\xa9 \xe2\x88\x9a\xf0\x9f\x99\x82"},
      {"\xc2\x9b" "2J", true, "\\302\\2332J"},        // C1 CSI as UTF-8
      {"\x9b" "2J", true, "\\2332J"},                 // C1 CSI as one byte
      {"\xc3\xa9", false, "\\303\\251"},              // not a UTF-8 terminal: no byte from 0x80 up
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", true,  // overlong, surrogate, past U+10FFFF
       "\\300\\257 \\355\\240\\200 \\364\\220\\200\\200"},
      {"\xe2\x88", true, "\\342\\210"},               // cut short at the end
      // Bidirectional controls: right-to-left override, isolates, marks.
      {"a\xe2\x80\xae" "b", true, "a\\342\\200\\256b"},
      {"\xe2\x81\xa6x\xe2\x81\xa9", true, "\\342\\201\\246x\\342\\201\\251"},
      {"\xe2\x80\x8f\xd8\x9c", true, "\\342\\200\\217\\330\\234"},
      {"\xe2\x80\x94", true, "\xe2\x80\x94"},  // an em dash is text
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.out);
    EXPECT_EQ(printable(row.in, row.utf8), row.out);
  }
}

}  // namespace
}  // namespace morvante
