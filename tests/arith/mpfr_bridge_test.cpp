// The crossing between working values and MPFR: exact both ways at the ends of
// the format, and one rounding into it with subnormals and overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "arith/mpfr_bridge.hpp"

namespace morvante {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

struct FieldsRow {
  const char* value;  // as MPFR reads it, base 16
  WorkingFields fields;
};

// Each value written independently of the conversion: its fields by the format's
// definition (bias 16383, explicit integer bit, subnormals at biased exponent 0).
const FieldsRow kFieldRows[] = {
    {"1", {kIntegerBit, 16383, false}},
    {"-1", {kIntegerBit, 16383, true}},
    {"0x3p-1", {0xc000000000000000, 16383, false}},
    {"0xffffffffffffffff", {~std::uint64_t{0}, 16383 + 63, false}},
    {"0x1p-16382", {kIntegerBit, 1, false}},                  // least normal
    {"0x7fffffffffffffffp-16445", {kIntegerBit - 1, 0, false}},  // largest subnormal
    {"0x1p-16445", {1, 0, false}},                           // least subnormal
    {"-0x5p-16445", {5, 0, true}},
    {"0xffffffffffffffffp16320", {~std::uint64_t{0}, 32766, false}},  // largest
    {"-0xffffffffffffffffp16320", {~std::uint64_t{0}, 32766, true}},
    {"0x1p31", {kIntegerBit, 16383 + 31, false}},
};

std::string fieldsText(WorkingFields f) {
  return (f.negative ? "-" : "+") + std::to_string(f.significand) + " at " +
         std::to_string(f.biasedExponent);
}

class MpfrBridge : public ::testing::Test {
 protected:
  MpfrBridge() { mpfr_inits2(128, expected_, converted_, static_cast<mpfr_ptr>(nullptr)); }
  ~MpfrBridge() override { mpfr_clears(expected_, converted_, static_cast<mpfr_ptr>(nullptr)); }
  mpfr_t expected_, converted_;
};

TEST_F(MpfrBridge, ConvertsEveryKindOfWorkingValueExactlyBothWays) {
  for (const FieldsRow& row : kFieldRows) {
    SCOPED_TRACE(row.value);
    ASSERT_EQ(mpfr_set_str(expected_, row.value, 16, MPFR_RNDN), 0);
    setFromWorking(converted_, fromFields(row.fields));
    EXPECT_TRUE(mpfr_equal_p(converted_, expected_));
    const WorkingFields back = fieldsOf(toWorking(expected_));
    EXPECT_EQ(fieldsText(back), fieldsText(row.fields));
    // toWorking hands its argument back unchanged.
    mpfr_set_str(converted_, row.value, 16, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(converted_, expected_));
  }
}

TEST_F(MpfrBridge, KeepsTheSignsOfZeroAndInfinity) {
  for (bool negative : {false, true}) {
    SCOPED_TRACE(negative ? "negative" : "positive");
    setFromWorking(converted_, fromFields({0, 0, negative}));
    EXPECT_TRUE(mpfr_zero_p(converted_));
    EXPECT_EQ(mpfr_signbit(converted_) != 0, negative);
    EXPECT_EQ(fieldsText(fieldsOf(toWorking(converted_))), fieldsText({0, 0, negative}));
    mpfr_set_inf(converted_, negative ? -1 : 1);
    EXPECT_EQ(fieldsText(fieldsOf(toWorking(converted_))),
              fieldsText({kIntegerBit, 32767, negative}));
  }
}

TEST(MpfrBridgeRounding, RoundsOnceWithSubnormalsTiesToEvenAndOverflow) {
  struct Row {
    const char* exact;
    WorkingFields rounded;
  };
  const Row rows[] = {
      {"0x1p-16446", {0, 0, false}},    // half the least subnormal: tie to even 0
      {"0x3p-16446", {2, 0, false}},    // 1.5 units: tie to even 2
      {"0x5p-16446", {2, 0, false}},    // 2.5 units: tie to even 2
      {"0x1.000001p-16446", {1, 0, false}},  // just above half a unit
      // Just below 1.5 units: rounded to 64 bits first it would be a tie, and 2.
      {"0xbffffffffffffffffffp-16520", {1, 0, false}},
      // 1/3 of the least normal needs the subnormal's shorter significand.
      {"0x5555555555555555555p-16458", {0x2aaaaaaaaaaaaaab, 0, false}},
      // Just below the least normal rounds up into it.
      {"0xffffffffffffffffffp-16454", {kIntegerBit, 1, false}},
      // 64 bits and a half, ties to even, in the normal range.
      {"0x10000000000000001p-64", {kIntegerBit, 16383, false}},
      {"0x10000000000000003p-64", {kIntegerBit | 2, 16383, false}},
      // Half a unit above the largest value overflows; less does not.
      {"0x3fffffffffffffffdp16318", {~std::uint64_t{0}, 32766, false}},
      {"0x1ffffffffffffffffp16319", {kIntegerBit, 32767, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.exact);
    // Read into an evaluation's result as a function would compute it: at 64
    // bits in the working range, then rounded with the ternary value.
    WorkingEvaluation ev(fromFields({0, 0, false}));
    ev.roundToWorking(mpfr_strtofr(ev.result(), row.exact, nullptr, 16, MPFR_RNDN));
    EXPECT_EQ(fieldsText(fieldsOf(ev.value())), fieldsText(row.rounded));
  }
}

TEST(MpfrBridgeRounding, RestoresTheCallersExponentRange) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  {
    WorkingEvaluation ev(fromFields({kIntegerBit, 16383, false}));
    EXPECT_EQ(mpfr_get_emin(), kWorkingEmin);
    EXPECT_EQ(mpfr_get_emax(), kWorkingEmax);
  }
  EXPECT_EQ(mpfr_get_emin(), emin);
  EXPECT_EQ(mpfr_get_emax(), emax);
}

}  // namespace
}  // namespace morvante
