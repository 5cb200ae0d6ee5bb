// Our working format against the x86-64 hardware's 80-bit long double, bit for
// bit: the x87 rounds every operation correctly in exactly our format, so on
// this machine it is an independent witness. Elsewhere the test is skipped.
//
// The count of random operations is 10^8 in the normal build (a few seconds
// with optimisation). Under AddressSanitizer it is 10^7, since instrumented
// code is many times slower; MORVANTE_WITNESS_OPERATIONS overrides both.
#include <gtest/gtest.h>

#include <cstdint>

#include "arith/working.hpp"
#include "tests/arith/working_hex.hpp"

#if defined(__x86_64__)
#include "arith/x87_bridge.hpp"
#endif

namespace morvante {
namespace {

// Rounding into the subnormal range where the part dropped is a half plus a
// lone low bit: kept as a sticky bit it rounds up, lost it looks like a tie and
// rounds to even. Written out so that every machine checks them; the x87 agrees.
TEST(WorkingWitness, AProductOrQuotientDenormalisedKeepsALoneLowBitAsSticky) {
  struct Row {
    const char* what;
    char op;
    WorkingFields a, b, expected;
  };
  const Row rows[] = {
      {"((1 + 2^-63) 2^-8192)^2", '*', {0x8000000000000001, 8191, false}, {0x8000000000000001, 8191, false},
       {0x2000000000000001, 0, false}},
      {"the same, negative", '*', {0x8000000000000001, 8191, true}, {0x8000000000000001, 8191, false},
       {0x2000000000000001, 0, true}},
      {"1.125 2^-16382 / (1.5 - 2^-63)", '/', {0x9000000000000000, 1, false}, {0xbfffffffffffffff, 16383, false},
       {0x6000000000000001, 0, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Working a = fromFields(row.a), b = fromFields(row.b);
    const WorkingFields got = fieldsOf(row.op == '*' ? a * b : a / b);
    EXPECT_EQ(got.significand, row.expected.significand) << std::hex << got.significand;
    EXPECT_EQ(got.biasedExponent, row.expected.biasedExponent);
    EXPECT_EQ(got.negative, row.expected.negative);
#if defined(__x86_64__)
    const long double x87 = row.op == '*' ? toX87(a) * toX87(b) : toX87(a) / toX87(b);
    EXPECT_EQ(fieldsOf(fromX87(x87)).significand, row.expected.significand) << "the x87 disagrees";
#endif
  }
}

}  // namespace
}  // namespace morvante

#if defined(__x86_64__)

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANTE_WITNESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANTE_WITNESS_SANITIZED 1
#endif
#endif

namespace morvante {
namespace {

#if defined(MORVANTE_WITNESS_SANITIZED)
constexpr std::uint64_t kDefaultOperations = 10'000'000;
#else
constexpr std::uint64_t kDefaultOperations = 100'000'000;
#endif

std::uint64_t operationCount() {
  if (const char* s = std::getenv("MORVANTE_WITNESS_OPERATIONS")) return std::strtoull(s, nullptr, 10);
  return kDefaultOperations;
}

// splitmix64: fast, and the same sequence on every run.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// The x87 reading beside the fields shows at a glance how far apart two values are.
std::string hex(Working w) {
  char b[48];
  std::snprintf(b, sizeof b, " (%La)", toX87(w));
  return fieldsHex(w) + b;
}

bool sameBits(Working a, Working b) {
  const WorkingFields x = fieldsOf(a), y = fieldsOf(b);
  return x.significand == y.significand && x.biasedExponent == y.biasedExponent &&
         x.negative == y.negative;
}

// A significand for the biased exponent e: integer bit set for a normal value,
// clear for a subnormal. Often with many trailing zeros, which is where exact
// results and exact ties happen.
std::uint64_t significandFor(Random& rng, int e) {
  std::uint64_t s = rng.next();
  switch (rng.below(5)) {
    case 0: break;                                    // all 64 bits random
    case 1: s &= ~std::uint64_t{0} << rng.below(64); break;  // trailing zeros
    case 2: s = (s & 0xffffffff00000000) | rng.below(2); break;  // a short one, maybe a last 1
    case 3: s = rng.below(2) ? 0 : ~std::uint64_t{0} >> rng.below(3); break;  // 2^63, all ones
    // The top bit and one lone bit, often the last: products and quotients of
    // these leave a half and a few low bits far apart in what rounding drops,
    // which only a kept sticky bit tells from an exact tie.
    case 4: s = std::uint64_t{1} << (rng.below(2) ? 0 : rng.below(64)); break;
  }
  if (e == 0) {
    s &= ~Working::kIntegerBit;
    if (s == 0) s = 1;
  } else {
    s |= Working::kIntegerBit;
  }
  return s;
}

// A random finite working value: any exponent, the ends of the range and the
// subnormals weighted up, near 1 often.
Working randomWorking(Random& rng) {
  int e;
  switch (rng.below(8)) {
    case 0: e = rng.below(64); break;                                // subnormal and the least normals
    case 1: e = Working::kMaxBiasedExponent - 1 - rng.below(64); break;  // the largest
    case 2: e = Working::kBias - 70 + rng.below(140); break;         // near 1
    case 3: e = Working::kBias - 1100 + rng.below(2200); break;      // the double range
    default: e = rng.below(Working::kMaxBiasedExponent); break;
  }
  return fromFields({significandFor(rng, e), e, rng.below(2) == 1});
}

// A second operand related to the first: close to it or to its negation
// (cancellation), a power of two apart, a few exponents away, or as far as puts
// a product or quotient just below the normal range.
Working partnerOf(Random& rng, Working a) {
  const WorkingFields f = fieldsOf(a);
  switch (rng.below(5)) {
    case 0: {
      int e = f.biasedExponent + rng.below(140) - 70;
      if (e < 0) e = 0;
      if (e >= Working::kMaxBiasedExponent) e = Working::kMaxBiasedExponent - 1;
      return fromFields({significandFor(rng, e), e, rng.below(2) == 1});
    }
    case 1: {
      if (f.biasedExponent == 0) break;
      const std::uint64_t s = f.significand ^ (rng.next() >> rng.below(64) >> 1);
      return fromFields({s | Working::kIntegerBit, f.biasedExponent, rng.below(2) == 1});
    }
    case 2: return fromFields({Working::kIntegerBit, 1 + rng.below(Working::kMaxBiasedExponent - 1), rng.below(2) == 1});
    case 3: {
      // An exponent that puts the product or the quotient with a just below the
      // normal range, where the result is denormalised before it is rounded.
      if (f.biasedExponent == 0) break;
      const int below = 1 + rng.below(66);
      int e = rng.below(2) ? Working::kBias + 1 - f.biasedExponent - below
                           : f.biasedExponent + Working::kBias - 1 + below;
      if (e < 1 || e >= Working::kMaxBiasedExponent) break;
      if (rng.below(4) == 0) return fromFields({f.significand, e, rng.below(2) == 1});  // a's own bits
      return fromFields({significandFor(rng, e), e, rng.below(2) == 1});
    }
    default: break;
  }
  return randomWorking(rng);
}

// Counts mismatches of one operation and reports the first few in full.
class Witness {
 public:
  explicit Witness(const char* name) : name_(name) {}
  ~Witness() { EXPECT_EQ(mismatches_, 0u) << mismatches_ << " mismatches in " << name_; }
  // The detail is only formed for a mismatch: the loops are hot.
  template <typename Detail>
  void check(bool same, Detail detail) {
    if (same) return;
    if (++mismatches_ <= 5) ADD_FAILURE() << name_ << ": " << detail();
  }

 private:
  const char* name_;
  std::uint64_t mismatches_ = 0;
};

void checkBinary(Witness& w, const char* op, Working a, Working b, Working ours, long double x87) {
  const Working theirs = fromX87(x87);
  if (sameBits(ours, theirs)) return;
  w.check(false, [&] { return hex(a) + " " + op + " " + hex(b) + ": ours " + hex(ours) + ", x87 " + hex(theirs); });
}

// The count is shared out evenly among the three tests below.
TEST(WorkingWitness, ArithmeticMatchesTheX87BitForBit) {
  const std::uint64_t each = operationCount() / 3;
  Random rng(20261223);
  Witness add("+"), subtract("-"), multiply("*"), divide("/");
  for (std::uint64_t i = 0; i < each; ++i) {
    const Working a = randomWorking(rng);
    const Working b = partnerOf(rng, a);
    const long double x = toX87(a), y = toX87(b);
    switch (i & 3) {
      case 0: checkBinary(add, "+", a, b, a + b, x + y); break;
      case 1: checkBinary(subtract, "-", a, b, a - b, x - y); break;
      case 2: checkBinary(multiply, "*", a, b, a * b, x * y); break;
      case 3:
        checkBinary(divide, "/", a, b, a / b, x / y);  // b is never zero here
        break;
    }
  }
  // The rest of this test's share: the same operations with one operand zero
  // or both equal in magnitude, where the sign of a zero result is decided.
  for (std::uint64_t i = 0; i < each / 16; ++i) {
    const Working a = randomWorking(rng);
    const Working z = fromFields({0, 0, rng.below(2) == 1});
    checkBinary(add, "+", a, -a, a + -a, toX87(a) + toX87(-a));
    checkBinary(add, "+", z, a, z + a, toX87(z) + toX87(a));
    checkBinary(add, "+", z, -z, z + -z, toX87(z) + toX87(-z));
    checkBinary(add, "+", z, z, z + z, toX87(z) + toX87(z));
    checkBinary(multiply, "*", z, a, z * a, toX87(z) * toX87(a));
    checkBinary(divide, "/", z, a, z / a, toX87(z) / toX87(a));
  }
}

TEST(WorkingWitness, SquareRootRoundingsAndComparisonsMatchTheX87) {
  const std::uint64_t each = operationCount() / 3;
  Random rng(7);
  Witness root("sqrt"), trunc("trunc"), floor("floor"), rint("rint"), less("<"), equal("==");
  for (std::uint64_t i = 0; i < each; ++i) {
    Working a = randomWorking(rng);
    switch (i % 5) {
      case 0: {
        a = absoluteValue(a);
        checkBinary(root, "sqrt", a, a, squareRootOfMagnitude(a), sqrtl(toX87(a)));
        break;
      }
      case 1: {
        // Fractions show where the exponent is below 64 bits above the point.
        const int e = Working::kBias - 3 + rng.below(70);
        const Working v = fromFields({significandFor(rng, e), e, rng.below(2) == 1});
        checkBinary(trunc, "trunc", v, v, truncateWorking(v), truncl(toX87(v)));
        checkBinary(floor, "floor", v, v, floorWorking(v), floorl(toX87(v)));
        checkBinary(rint, "rint", v, v, rintWorking(v), rintl(toX87(v)));
        break;
      }
      case 2:
        checkBinary(trunc, "trunc", a, a, truncateWorking(a), truncl(toX87(a)));
        checkBinary(floor, "floor", a, a, floorWorking(a), floorl(toX87(a)));
        checkBinary(rint, "rint", a, a, rintWorking(a), rintl(toX87(a)));
        break;
      default: {
        const Working b = rng.below(8) == 0 ? a : partnerOf(rng, a);
        const long double x = toX87(a), y = toX87(b);
        less.check((a < b) == (x < y) && (a <= b) == (x <= y),
                   [&] { return hex(a) + " < " + hex(b); });
        equal.check((a == b) == (x == y), [&] { return hex(a) + " == " + hex(b); });
        break;
      }
    }
  }
  // Signed zeros: the roundings keep the sign, -0 equals +0.
  for (bool negative : {false, true}) {
    const Working z = fromFields({0, 0, negative});
    checkBinary(root, "sqrt", z, z, squareRootOfMagnitude(z), sqrtl(toX87(z)));
    checkBinary(rint, "rint", z, z, rintWorking(z), rintl(toX87(z)));
    checkBinary(floor, "floor", z, z, floorWorking(z), floorl(toX87(z)));
    equal.check(z == Working(), [] { return std::string("signed zero == +0"); });
  }
}

TEST(WorkingWitness, ConversionsMatchTheX87) {
  const std::uint64_t each = operationCount() / 3;
  Random rng(1234);
  Witness fromDouble("from double"), toDouble("to double"), fromInt("from int64"),
      toInt("to int64");
  for (std::uint64_t i = 0; i < each; ++i) {
    switch (i & 3) {
      case 0: {
        // Any finite double, subnormals included.
        std::uint64_t bits = rng.next();
        if (((bits >> 52) & 0x7ff) == 0x7ff) bits &= ~(std::uint64_t{1} << 62);
        if (rng.below(8) == 0) bits &= 0x800fffffffffffff;  // subnormal
        const double d = std::bit_cast<double>(bits);
        checkBinary(fromDouble, "double", d, d, Working(d), static_cast<long double>(d));
        break;
      }
      case 1: {
        // Around the double range, its subnormals and beyond it both ways.
        const int e = Working::kBias - 1140 + rng.below(2200);
        const Working w = fromFields({significandFor(rng, e), e, rng.below(2) == 1});
        const double ours = nearestDouble(w);
        const double theirs = static_cast<double>(toX87(w));
        toDouble.check(std::bit_cast<std::uint64_t>(ours) == std::bit_cast<std::uint64_t>(theirs),
                       [&] { return hex(w) + ": ours " + std::to_string(ours) + ", x87 " + std::to_string(theirs); });
        break;
      }
      case 2: {
        const auto n = static_cast<std::int64_t>(rng.next() >> rng.below(64));
        const std::int64_t v = rng.below(2) ? n : -n;
        checkBinary(fromInt, "int64", v, v, Working(v), static_cast<long double>(v));
        break;
      }
      case 3: {
        // Up to and past the int64 range, halves and ties included.
        const int e = Working::kBias - 2 + rng.below(68);
        const Working w = fromFields({significandFor(rng, e), e, rng.below(2) == 1});
        const std::int64_t ours = nearestInt64(w), theirs = llrintl(toX87(w));
        toInt.check(ours == theirs, [&] {
          return hex(w) + ": ours " + std::to_string(ours) + ", x87 " + std::to_string(theirs);
        });
        break;
      }
    }
  }
  const std::int64_t extremes[] = {INT64_MIN, INT64_MAX, INT64_MIN + 1, 0, -1, 1};
  for (std::int64_t v : extremes) {
    checkBinary(fromInt, "int64", v, v, Working(v), static_cast<long double>(v));
  }
}

}  // namespace
}  // namespace morvante

#else

TEST(WorkingWitness, NeedsTheX87) {
  GTEST_SKIP() << "the x87 witness exists only on x86-64; the golden vectors cover this machine";
}

#endif
