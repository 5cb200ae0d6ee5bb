// The power-of-ten table against an exact big-integer computation, and the scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "numtext/power_of_ten.hpp"
#include "tests/arith/working_hex.hpp"

namespace morvante {
namespace {

// A non-negative integer as 32-bit limbs, lowest first: just enough to form
// 10^n and 2^m, divide by 10 and read off the top bits.
class BigInt {
 public:
  static BigInt powerOfTwo(int m) {
    BigInt b;
    b.limbs_.assign(m / 32 + 1, 0);
    b.limbs_.back() = 1u << (m % 32);
    return b;
  }
  static BigInt powerOfTen(int n) {
    BigInt b;
    b.limbs_ = {1};
    for (int i = 0; i < n; ++i) b.multiplySmall(10);
    return b;
  }
  void multiplySmall(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t x = std::uint64_t{limb} * f + carry;
      limb = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Floor division; returns whether the remainder was non-zero.
  bool divideSmall(std::uint32_t f) {
    std::uint64_t rest = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
      const std::uint64_t x = (rest << 32) | *it;
      *it = static_cast<std::uint32_t>(x / f);
      rest = x % f;
    }
    trim();
    return rest != 0;
  }
  int bitLength() const {
    if (limbs_.empty()) return 0;
    return 32 * static_cast<int>(limbs_.size() - 1) + 32 - __builtin_clz(limbs_.back());
  }
  bool bit(int i) const {
    const std::size_t limb = static_cast<std::size_t>(i / 32);
    return limb < limbs_.size() && (limbs_[limb] >> (i % 32) & 1);
  }
  bool anyBitBelow(int i) const {
    for (int j = 0; j < i; ++j)
      if (bit(j)) return true;
    return false;
  }
  // Bits [from, from + 64) as an integer.
  std::uint64_t bits64(int from) const {
    std::uint64_t r = 0;
    for (int j = 63; j >= 0; --j) r = r << 1 | (from + j >= 0 && bit(from + j) ? 1 : 0);
    return r;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// m · 2^exponent for m with its top bit set, packed straight into the fields.
Working valueOf(std::uint64_t m, int exponent) {
  return fromFields({m, exponent + 63 + 16383, false});
}

// The nearest value with a 64-bit significand to 10^n, ties to even.
Working nearestPowerOfTen(int n) {
  const BigInt p = BigInt::powerOfTen(n);
  const int shift = p.bitLength() - 64;
  if (shift <= 0) return Working(p.bits64(0));  // exact
  std::uint64_t m = p.bits64(shift);
  const bool half = p.bit(shift - 1), sticky = p.anyBitBelow(shift - 1);
  int exponent = shift;
  if (half && (sticky || (m & 1))) {
    if (++m == 0) {  // carried out of 64 bits
      m = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return valueOf(m, exponent);
}

// The nearest value with a 64-bit significand to 10^-n. With e = bitLength(10^n)
// + 63 the quotient 2^e / 10^n lies in (2^63, 2^64); floor(2^(e+1) / 10^n) holds
// one more bit, which rounds. No tie is possible: 10^n has the factor 5.
Working nearestReciprocalPowerOfTen(int n) {
  const int e = BigInt::powerOfTen(n).bitLength() + 63;
  BigInt q = BigInt::powerOfTwo(e + 1);
  for (int i = 0; i < n; ++i) q.divideSmall(10);
  std::uint64_t m = q.bits64(1) + (q.bit(0) ? 1 : 0);
  int exponent = -e;
  if (m == 0) {
    m = std::uint64_t{1} << 63;
    ++exponent;
  }
  return valueOf(m, exponent);
}


TEST(PowerOfTenTable, EveryEntryIsTheNearestExtendedValueToItsPower) {
  struct Level { int level, digits, step; };
  const Level levels[] = {{0, 7, 1}, {1, 7, 8}, {2, 5, 64}};
  int checked = 0;
  for (bool reciprocal : {false, true}) {
    for (const Level& l : levels) {
      for (int a = 1; a <= l.digits; ++a) {
        const int n = a * l.step;
        SCOPED_TRACE((reciprocal ? "10^-" : "10^") + std::to_string(n));
        const Working expected =
            reciprocal ? nearestReciprocalPowerOfTen(n) : nearestPowerOfTen(n);
        const Working actual = powerOfTen(l.level, a, reciprocal);
        EXPECT_EQ(fieldsHex(actual), fieldsHex(expected));
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, static_cast<int>(powerOfTenTable.size()));
}

TEST(PowerOfTenTable, BigIntegerHelperKnowsTheTenthAndSmallPowers) {
  // The familiar 0xcccc...cd pattern of 0.1 and the exact 10^3.
  EXPECT_EQ(fieldsHex(nearestReciprocalPowerOfTen(1)), fieldsHex(valueOf(0xcccccccccccccccd, -67)));
  EXPECT_EQ(fieldsHex(nearestPowerOfTen(3)), fieldsHex(1000));
}

TEST(ScaleByPowerOfTen, ZeroPowerReturnsTheValueUnchanged) {
  const Working w = valueOf(0x91a2b3c4d5e6f790, -66);
  EXPECT_EQ(fieldsHex(scaleByPowerOfTen(w, 0)), fieldsHex(w));
}

TEST(ScaleByPowerOfTen, PowersUpTo27AreExact) {
  // 10^p = 5^p · 2^p and 5^27 < 2^64, so every product along the way is exact.
  for (int p = 1; p <= 27; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(fieldsHex(scaleByPowerOfTen(1, p)), fieldsHex(nearestPowerOfTen(p)));
  }
}

}  // namespace
}  // namespace morvante
