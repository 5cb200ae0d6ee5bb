// textToNumber: the edge-case table bit for bit, the overflow fault and the
// limits of what is read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "arith/fault.hpp"
#include "numtext/number_text.hpp"

namespace morvante {
namespace {

std::string hexOf(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%a", v);  // shows the sign of zero too
  return b;
}

struct ValueRow {
  const char* text;
  double value;
};

TEST(TextToNumber, ReadsTheEdgeCaseTable) {
  const ValueRow rows[] = {
      {"", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"-.", 0.0},
      {"E", 0.0},
      {"E5", 0.0},
      {"1E", 1.0},
      {"1E-", 1.0},
      {"1.5E", 1.5},
      {"1.5E-", 1.5},
      {"1.5E+-3", 1.5},
      {"1.5-3", 1.5},
      {"1.2.3", 1.2},
      {"12abc", 12.0},
      {"12d3", 12000.0},
      {"1.5 E3", 1500.0},
      {" .5", 0.5},
      {" 05", 5.0},
      {"00012.50", 12.5},
      {"1 2 3", 123.0},
      {"+5", 5.0},
      {"- 5", -5.0},
      {"--5", 0.0},
      {"-0", 0.0},
      {" 1D+17", 1e17},
      {" .3333333333333333", 1.0 / 3},
      {"3.1415926535897932", 3.141592653589793},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993.0001", 9007199254740992.0},
      {"75.5E176", std::nextafter(7.55e177, INFINITY)},
      {"1E-310", 1e-310},
      {"2E-324", 0.0},
      {"1E-400", 0.0},
      {"-1E-400", -0.0},
      {"1E-99999", 0.0},
      {"1.7976931348623158E308", 0x1.fffffffffffffp1023},
      // Beyond the table: blanks of every kind, case, the point after the 18th
      // digit, and the smallest subnormal.
      {"\t-\r1\n.5e\t+ 2", -150.0},
      {"1234567890123456789012", 1234567890123456780000.0},
      {"0.000000000000000000000012345", 1.2345e-23},
      {" 4.940656458412465D-324", 0x1p-1074},
      {"-1D-17", -1e-17},
  };
  for (const ValueRow& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.text + "\"");
    EXPECT_EQ(hexOf(textToNumber(row.text)), hexOf(row.value));
  }
}

TEST(TextToNumber, FaultsWithOverflowBeyondTheDoubleRange) {
  const char* texts[] = {" 1.797693134862316D+308", "1E400", "1E99999", "-1E400",
                         "1.79769313486231581E308"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    try {
      textToNumber(text);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
    EXPECT_EQ(tryTextToNumber(text), std::nullopt);
  }
}

TEST(TextToNumber, TheOverflowBoundIsHalfAUnitAboveTheLargestDouble) {
  // 2^1024 - 2^970 = 1.797693134862315807937...e308; the 18 digits read round
  // the scaled value, so test from both sides with a margin of one digit.
  EXPECT_EQ(hexOf(textToNumber("1.79769313486231580E308")), hexOf(0x1.fffffffffffffp1023));
  EXPECT_EQ(tryTextToNumber("1.79769313486231582E308"), std::nullopt);
}

TEST(TextToNumber, TryGivesTheValueWhereThereIsNoFault) {
  EXPECT_EQ(tryTextToNumber("-12.5"), -12.5);
  EXPECT_EQ(tryTextToNumber("garbage"), 0.0);
}

TEST(TextToNumber, ExaminesOnly255CharactersFromTheFirstNonBlank) {
  // Leading spaces, tabs and line feeds do not count: 255 ones are read, the
  // "9E-255" after them is not.
  const std::string ones = std::string(300, ' ') + "\t\n" + std::string(255, '1') + "9E-255";
  EXPECT_EQ(hexOf(textToNumber(ones)), hexOf(textToNumber("1.11111111111111111E254")));
  // "1." and 251 zeros end with "E5" at characters 254 and 255.
  const std::string exponentInside = "1." + std::string(251, '0') + "E5";
  EXPECT_EQ(textToNumber(exponentInside), 1e5);
  EXPECT_EQ(textToNumber("  " + exponentInside), 1e5);
  // A carriage return is skipped as a blank but counted: the "5" falls outside.
  EXPECT_EQ(textToNumber("\r" + exponentInside), 1.0);
  EXPECT_EQ(textToNumber("1." + std::string(252, '0') + "E5"), 1.0);
}

TEST(TextToNumber, ReadsBackWhatNumberToTextWrites) {
  // The texts of the "not a fault" decimals read back to the decimals' doubles.
  EXPECT_EQ(hexOf(textToNumber(" 7.000000000000001D-02")), hexOf(0.07));
  EXPECT_EQ(hexOf(textToNumber(" .5600000000000001")), hexOf(0.56));
  EXPECT_EQ(hexOf(textToNumber(" .6899999999999999")), hexOf(0.69));
}

}  // namespace
}  // namespace morvante
