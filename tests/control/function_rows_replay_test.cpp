// The function rows as a user meets them: the keys of each worked example through
// the replay tool, what the stack box then shows, and for a fault the error box,
// then the registers, last X and the FIX setting as the recovered screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

// The bar starts on row 7 and a fault brings it back there; these move it up to
// a row from there.
std::string row(int n) {
  std::string keys;
  for (int i = n; i < 7; ++i) keys += "<Up>";
  return keys;
}
// rad (row 5, F3), the bar back on row 7.
const std::string kRad = row(5) + "<F3><Down><Down>";
// chs with the bar on row 7.
const std::string kChs = "<F4>";

struct ShownCase {
  const char* what;
  std::string keys;
  const char* x;
  const char* y;
  const char* z;
};

void expectShown(const ShownCase& c) {
  SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
  const auto r = runReplay(c.keys);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_FALSE(r.errorBoxShown());
  EXPECT_EQ(r.shown(1), c.x);
  EXPECT_EQ(r.shown(2), c.y);
  EXPECT_EQ(r.shown(3), c.z);
  EXPECT_NE(r.statusLine.find(" beeps 0 "), std::string::npos) << r.statusLine;
}

TEST(FunctionRowsReplay, LogarithmsAndExponentialsShowTheCorrectlyRoundedValue) {
  const ShownCase cases[] = {
      {"log 100", "100" + row(1) + "<F1>", " 2", " 0", " 0"},
      {"log 1000", "1000" + row(1) + "<F1>", " 3", " 0", " 0"},
      {"log 2", "2" + row(1) + "<F1>", " .3010299956639812", " 0", " 0"},
      {"10^3", "3" + row(1) + "<F2>", " 1000", " 0", " 0"},
      {"e^1", "1" + row(1) + "<F4>", " 2.718281828459045", " 0", " 0"},
      {"e^20", "20" + row(1) + "<F4>", " 485165195.4097903", " 0", " 0"},
      {"e^-800 is 0", "800" + kChs + row(1) + "<F4>", " 0", " 0", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

TEST(FunctionRowsReplay, AnglesInDegreesGiveTheExactValuesAndRadiansTheirOwn) {
  const ShownCase cases[] = {
      {"sin 30", "30" + row(2) + "<F1>", " .5", " 0", " 0"},
      {"sin 180", "180" + row(2) + "<F1>", " 0", " 0", " 0"},
      {"sin 360", "360" + row(2) + "<F1>", " 0", " 0", " 0"},
      {"cos 90", "90" + row(2) + "<F2>", " 0", " 0", " 0"},
      {"cos 60", "60" + row(2) + "<F2>", " .5", " 0", " 0"},
      {"tan 45", "45" + row(2) + "<F3>", " 1", " 0", " 0"},
      {"asin 1", "1" + row(3) + "<F1>", " 90", " 0", " 0"},
      {"acos 1", "1" + row(3) + "<F2>", " 0", " 0", " 0"},
      {"acos -1", "1" + kChs + row(3) + "<F2>", " 180", " 0", " 0"},
      {"acos 0", "0" + row(3) + "<F2>", " 90", " 0", " 0"},
      {"acos .5", ".5" + row(3) + "<F2>", " 60", " 0", " 0"},
      {"atan 1", "1" + row(3) + "<F3>", " 45", " 0", " 0"},
      {"sin 30 in rad", kRad + "30" + row(2) + "<F1>", "-.9880316240928618", " 0", " 0"},
      {"tan 90 in rad is finite", kRad + "90" + row(2) + "<F3>", "-1.995200412208242", " 0", " 0"},
      {"asin 1 in rad", kRad + "1" + row(3) + "<F1>", " 1.570796326794897", " 0", " 0"},
      {"acos 1 in rad", kRad + "1" + row(3) + "<F2>", " 0", " 0", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

// x is typed last, so it is in X; y before it, in Y.
TEST(FunctionRowsReplay, PolarAnglesTellTheFourQuadrantsApart) {
  const std::string toPolar = row(4) + "<F1>";
  const ShownCase cases[] = {
      {"(1, 1)", "1<Enter>1" + toPolar, " 1.414213562373095", " 45", " 0"},
      {"(-1, 1)", "1<Enter>1" + kChs + toPolar, " 1.414213562373095", " 135", " 0"},
      {"(-1, -1)", "1" + kChs + "<Enter>1" + kChs + toPolar, " 1.414213562373095", "-135", " 0"},
      {"(1, -1)", "1" + kChs + "<Enter>1" + toPolar, " 1.414213562373095", "-45", " 0"},
      {"(-1, 0)", "0<Enter>1" + kChs + toPolar, " 1", " 180", " 0"},
      {"(0, 2)", "2<Enter>0" + toPolar, " 2", " 90", " 0"},
      {"(0, 0)", "0<Enter>0" + toPolar, " 0", " 0", " 0"},
      {"(-1, 0) in rad", kRad + "0<Enter>1" + kChs + toPolar, " 1", " 3.141592653589793", " 0"},
      {"radius 2 at 90 back to (0, 2)", "90<Enter>2" + row(4) + "<F2>", " 0", " 2", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

TEST(FunctionRowsReplay, IntAndFrcKeepTheSignAndGoByValueInExponentForm) {
  const std::string seventyHundredths = "7<Enter>100/";  // " 7.000000000000001D-02"
  const std::string huge = "1.5<Enter>1E20*";              // " 1.5D+20"
  const ShownCase cases[] = {
      {"7 / 100 as a register holds it", seventyHundredths, " 7.000000000000001D-02", " 0", " 0"},
      {"int of it", seventyHundredths + row(4) + "<F3>", " 0", " 0", " 0"},
      {"frc of it", seventyHundredths + row(4) + "<F4>", " 7.000000000000001D-02", " 0", " 0"},
      {"int 1.5D+20", huge + row(4) + "<F3>", " 1.5D+20", " 0", " 0"},
      {"frc 1.5D+20", huge + row(4) + "<F4>", " 0", " 0", " 0"},
      {"int of a typed 3.75E2", "3.75E2" + row(4) + "<F3>", " 375", " 0", " 0"},
      {"int 3.75", "3.75" + row(4) + "<F3>", " 3", " 0", " 0"},
      {"int -3.75", "3.75" + kChs + row(4) + "<F3>", "-3", " 0", " 0"},
      {"frc 3.75", "3.75" + row(4) + "<F4>", " .75", " 0", " 0"},
      {"frc -3.75", "3.75" + kChs + row(4) + "<F4>", "-.75", " 0", " 0"},
      {"frc of a whole number is 0", "5" + row(4) + "<F4>", " 0", " 0", " 0"},
      {"frc of a whole result is 0", "2<Enter>3+" + row(4) + "<F4>", " 0", " 0", " 0"},
      {"frc of a number typed up to its point", "5." + row(4) + "<F4>", " 0", " 0", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

TEST(FunctionRowsReplay, ZeroToAPowerIsAResultWithoutTheBell) {
  // 8, 9, 0 and x on the stack: the drop brings 9 into Y and 8 into Z.
  const std::string power = row(0) + "<F4>";
  const ShownCase cases[] = {
      {"0^3", "8<Enter>9<Enter>0<Enter>3" + power, " 0", " 9", " 8"},
      {"0^0", "8<Enter>9<Enter>0<Enter>0" + power, " 1", " 9", " 8"},
      {"0^.5", "8<Enter>9<Enter>0<Enter>.5" + power, " 0", " 9", " 8"},
  };
  for (const auto& c : cases) expectShown(c);
}

TEST(FunctionRowsReplay, ChsOnATypedExponentTogglesItsSignAndKeepsItsDigits) {
  const ShownCase cases[] = {
      {"1E5 chs", "1E5" + kChs, " 1E-5", " 0", " 0"},
      {"chs again", "1E5" + kChs + kChs, " 1E5", " 0", " 0"},
      {"1E5 chs pushed", "1E5" + kChs + "<Enter>", " .00001", " .00001", " 0"},
      {"E, chs, then the digits", "1E" + kChs + "5<Enter>", " .00001", " .00001", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

TEST(FunctionRowsReplay, TheLargestDoubleIsAResultThatShowsAndReadsBack) {
  const std::string product = "8.988465674311579E307<Enter>2*";
  const ShownCase cases[] = {
      {"8.988465674311579E307 x 2", product, " 1.797693134862315D+308", " 0", " 0"},
      {"pushed and refreshed again", product + "<Enter>", " 1.797693134862315D+308", " 1.797693134862315D+308",
       " 0"},
      {"its negative", product + kChs, "-1.797693134862315D+308", " 0", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

// The echo clears the rest of the X area, so nothing of the longer text before
// it stays on screen.
TEST(FunctionRowsReplay, TheExponentKeyAfterClxShowsOnlyWhatXHolds) {
  const ShownCase cases[] = {
      {"clx then E", "5<F3>E", "E", " 0", " 0"},
      {"clx then E and digits", "5<F3>E5", "E5", " 0", " 0"},
  };
  for (const auto& c : cases) expectShown(c);
}

struct FaultCase {
  const char* what;
  std::string keys;  // the last one faults
  const char* x;     // X and Y as the recovered screen shows them
  const char* y;
};

// After the box, a key brings the main screen back with the registers as the
// fault left them: no result written, nothing dropped. lstx then shows that last
// X took the operand; Y, shown in full, that FIX is still 16.
TEST(FunctionRowsReplay, AFaultShowsTheBoxAndLeavesTheRegistersAsTheyWere) {
  const FaultCase cases[] = {
      {"log 0", "1.23456789<Enter>0" + row(1) + "<F1>", " 0", " 1.23456789"},
      {"log of a negative", "1.23456789<Enter>2" + kChs + row(1) + "<F1>", "-2", " 1.23456789"},
      {"e^710", "1.23456789<Enter>710" + row(1) + "<F4>", " 710", " 1.23456789"},
      {"tan 90", "1.23456789<Enter>90" + row(2) + "<F3>", " 90", " 1.23456789"},
      {"tan 270", "1.23456789<Enter>270" + row(2) + "<F3>", " 270", " 1.23456789"},
      {"asin 2", "1.23456789<Enter>2" + row(3) + "<F1>", " 2", " 1.23456789"},
      {"acos -2", "1.23456789<Enter>2" + kChs + row(3) + "<F2>", "-2", " 1.23456789"},
      {"asin 2 in rad", kRad + "1.23456789<Enter>2" + row(3) + "<F1>", " 2", " 1.23456789"},
      {"0^-1", "1.23456789<Enter>0<Enter>1" + kChs + row(0) + "<F4>", "-1", " 0"},
      {"fix 17", "1.23456789<Enter>17" + row(3) + "<F4>", " 17", " 1.23456789"},
      {"fix -1", "1.23456789<Enter>1" + kChs + row(3) + "<F4>", "-1", " 1.23456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
    const auto atFault = runReplay(c.keys);
    ASSERT_EQ(atFault.status, 0) << atFault.errors;
    EXPECT_TRUE(atFault.errorBoxShown());

    const auto recovered = runReplay(c.keys + " ");
    EXPECT_FALSE(recovered.errorBoxShown());
    EXPECT_EQ(recovered.shown(1), c.x);
    EXPECT_EQ(recovered.shown(2), c.y);
    EXPECT_EQ(recovered.barRow(), 7);
    EXPECT_NE(recovered.statusLine.find(" beeps 0 "), std::string::npos) << recovered.statusLine;

    const auto lastX = runReplay(c.keys + " " + row(5) + "<F1>");
    EXPECT_EQ(lastX.shown(1), c.x);
    EXPECT_EQ(lastX.shown(2), c.x);
    EXPECT_EQ(lastX.shown(3), c.y);
  }
}

}  // namespace
}  // namespace morvante
