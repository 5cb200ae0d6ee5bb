// Every correctly rounded function at the arguments whose exact results lie
// closest to a rounding boundary, found by hard_arguments_search.cpp: bit for bit
// against MPFR at 256 bits in the working format, and as the text its key leaves.
// Random arguments almost never come near enough to a boundary to tell a
// correctly rounded function from one a unit off.
#include "tests/engine/hard_arguments.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "arith/mpfr_bridge.hpp"
#include "tests/arith/working_hex.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante::hard {
namespace {

struct Row {
  const char* function;
  const char* x;
  const char* y;  // empty for the one-argument functions
  Boundary boundary;
  double distance;  // of the exact result from the boundary, in working units
};

const Row kRows[] = {
#include "tests/engine/hard_arguments.inc"
    // Found from outside: a logarithm as ln x / ln 10 shows a wrong last digit here.
    {"log", "3568", "", Boundary::kText, 0.634},
    {"log", "5061", "", Boundary::kText, 0.27},
};

std::string traceOf(const Row& row) {
  return std::string(row.function) + " of x = " + row.x + (*row.y != '\0' ? std::string(", y = ") + row.y : "") +
         (row.boundary == Boundary::kWorking ? " (working boundary)" : " (text boundary)");
}

const Function& functionOf(const Row& row) {
  const Function* f = functionNamed(row.function);
  if (f == nullptr) ADD_FAILURE() << "no function " << row.function;
  return f != nullptr ? *f : functions().front();
}

double xOf(const Row& row) { return textToNumber(row.x); }
double yOf(const Row& row) { return *row.y != '\0' ? textToNumber(row.y) : 0.0; }

// The exact result rounded once to the working format's 64 bits; every result
// here is normal, so the precision is all that is cut.
Working correctlyRounded(const Row& row) {
  Exactly exact;
  EXPECT_TRUE(exactResult(functionOf(row), xOf(row), yOf(row), exact.get()));
  mpfr_t narrow;
  mpfr_init2(narrow, 64);
  mpfr_set(narrow, exact.get(), MPFR_RNDN);
  const Working w = toWorking(narrow);
  mpfr_clear(narrow);
  return w;
}


TEST(HardArguments, EachLiesAsCloseToItsBoundaryAsTheSearchFound) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(traceOf(row));
    Exactly exact;
    ASSERT_TRUE(exactResult(functionOf(row), xOf(row), yOf(row), exact.get()));
    // The table prints three digits, which hold the distance to half a unit of the third.
    EXPECT_NEAR(distanceFrom(row.boundary, exact.get()), row.distance, row.distance * 5e-3);
  }
}

TEST(HardArguments, EveryFunctionIsCorrectlyRoundedAtThem) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(traceOf(row));
    const Working ours = functionOf(row).ours(xOf(row), yOf(row));
    EXPECT_EQ(fieldsHex(ours), fieldsHex(correctlyRounded(row)));
  }
}

class HardArgumentKeys : public EngineTest {};

TEST_F(HardArgumentKeys, EveryKeyLeavesTheTextOfTheCorrectlyRoundedResult) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(traceOf(row));
    const Function& f = functionOf(row);
    st = CalcState{};
    st.angleFactor = f.degrees ? kDegreesPerRadian : 1.0;
    setStack(numberToText(xOf(row)), numberToText(yOf(row)));
    st.liftPending = false;
    functionKey(f.row, f.key);
    EXPECT_EQ(f.result == Register::kX ? st.X : st.Y, shownText(store(correctlyRounded(row))));
  }
}

// What a user reads, written out: MPFR is not the only witness.
TEST_F(HardArgumentKeys, LogOfTheReportedArgumentsShowsTheCorrectLastDigit) {
  struct Case {
    const char* x;
    const char* shown;
  };
  const Case cases[] = {{"3568", " 3.552424845704086"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    st = CalcState{};
    setStack(c.x);
    st.liftPending = false;
    functionKey(kRowLogs, 1);
    EXPECT_EQ(st.X, c.shown);
  }
}

}  // namespace
}  // namespace morvante::hard
