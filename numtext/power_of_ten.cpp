// The extended-format powers of ten and the octal-digit scaling that number text
// in both directions shares.
#include "numtext/power_of_ten.hpp"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace morvante {

// Each entry is the working value nearest the exact power of ten (ties to even),
// written as its 64-bit significand times a power of two so that no decimal
// conversion by the compiler is involved. Produced with exact rational arithmetic;
// tests/numtext/power_of_ten_test.cpp recomputes every entry with big integers.
// The positive entries up to 10^24 are exact.
constinit const std::array<Working, 38> powerOfTenTable = [] {
  // (significand, exponent): the entry is significand · 2^exponent.
  constexpr std::pair<std::uint64_t, int> kEntries[38] = {
    // Positive side, level 0: 10^1 .. 10^7.
    {0xa000000000000000, -60},  // 10^1
    {0xc800000000000000, -57},  // 10^2
    {0xfa00000000000000, -54},  // 10^3
    {0x9c40000000000000, -50},  // 10^4
    {0xc350000000000000, -47},  // 10^5
    {0xf424000000000000, -44},  // 10^6
    {0x9896800000000000, -40},  // 10^7
    // Level 1: 10^8 .. 10^56 by 8.
    {0xbebc200000000000, -37},  // 10^8
    {0x8e1bc9bf04000000, -10},  // 10^16
    {0xd3c21bcecceda100, 16},  // 10^24
    {0x9dc5ada82b70b59e, 43},  // 10^32
    {0xeb194f8e1ae525fd, 69},  // 10^40
    {0xaf298d050e4395d7, 96},  // 10^48
    {0x82818f1281ed44a0, 123},  // 10^56
    // Level 2: 10^64 .. 10^320 by 64.
    {0xc2781f49ffcfa6d5, 149},  // 10^64
    {0x93ba47c980e98ce0, 362},  // 10^128
    {0xe070f78d3927556b, 574},  // 10^192
    {0xaa7eebfb9df9de8e, 787},  // 10^256
    {0x81842f29f2cce376, 1000},  // 10^320
    // Reciprocal side, level 0: 10^-1 .. 10^-7.
    {0xcccccccccccccccd, -67},  // 10^-1
    {0xa3d70a3d70a3d70a, -70},  // 10^-2
    {0x83126e978d4fdf3b, -73},  // 10^-3
    {0xd1b71758e219652c, -77},  // 10^-4
    {0xa7c5ac471b478423, -80},  // 10^-5
    {0x8637bd05af6c69b6, -83},  // 10^-6
    {0xd6bf94d5e57a42bc, -87},  // 10^-7
    // Level 1: 10^-8 .. 10^-56 by 8.
    {0xabcc77118461cefd, -90},  // 10^-8
    {0xe69594bec44de15b, -117},  // 10^-16
    {0x9abe14cd44753b53, -143},  // 10^-24
    {0xcfb11ead453994ba, -170},  // 10^-32
    {0x8b61313bbabce2c6, -196},  // 10^-40
    {0xbb127c53b17ec159, -223},  // 10^-48
    {0xfb158592be068d2f, -250},  // 10^-56
    // Level 2: 10^-64 .. 10^-320 by 64.
    {0xa87fea27a539e9a5, -276},  // 10^-64
    {0xddd0467c64bce4a1, -489},  // 10^-128
    {0x91ff83775423cc06, -701},  // 10^-192
    {0xc0314325637a193a, -914},  // 10^-256
    {0xfd00b897478238d1, -1127},  // 10^-320
  };
  std::array<Working, 38> table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = scaledSignificand(kEntries[i].first, kEntries[i].second);
  }
  return table;
}();

namespace {

// Where each level starts within a side; a side holds 7 + 7 + 5 entries.
constexpr int kLevelStart[3] = {0, 7, 14};
constexpr int kSideSize = 19;

}  // namespace

Working powerOfTen(int level, int digit, bool reciprocal) {
  return powerOfTenTable[(reciprocal ? kSideSize : 0) + kLevelStart[level] + digit - 1];
}

Working scaleByPowerOfTen(Working w, int p) {
  if (p == 0) return w;
  const bool reciprocal = p < 0;
  const int magnitude = std::abs(p);
  // Octal digits of |p|, lowest first; each product is rounded once.
  for (int level = 0; level < 3; ++level) {
    const int digit = (magnitude >> (3 * level)) & 7;
    if (digit != 0) w *= powerOfTen(level, digit, reciprocal);
  }
  return w;
}

}  // namespace morvante
