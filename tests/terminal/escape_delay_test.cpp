// ESCDELAY: what it accepts, and the default for everything else.
#include "terminal/escape_delay.hpp"

#include <gtest/gtest.h>

namespace morvante {
namespace {

TEST(EscapeDelay, DigitsWithinTheBoundSetTheWaitAnythingElseKeepsTheDefault) {
  // Plain decimal digits up to 10000 are taken, so "0100" is 100, not octal, while 10001 already
  // falls back to 50; the longest row of nines exceeds 64 bits and must not wrap into range.
  const struct {
    const char* value;
    KeyDecoder::Millis ms;
  } rows[] = {
      {nullptr, 50}, {"", 50},       {"0", 0},       {"25", 25},     {"0100", 100},
      {"10000", 10000}, {"10001", 50}, {"99999", 50}, {"123456", 50}, {"99999999999999999999", 50},
      {"-5", 50},    {"+5", 50},     {" 5", 50},     {"5ms", 50},    {"0x10", 50},
  };
  for (const auto& row : rows) {
    // Null stands for an unset variable, labelled apart from the empty string.
    SCOPED_TRACE(row.value == nullptr ? "unset" : row.value);
    EXPECT_EQ(escapeDelay(row.value), row.ms);
  }
}

}  // namespace
}  // namespace morvante
