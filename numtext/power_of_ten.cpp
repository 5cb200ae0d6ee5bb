// The extended-format powers of ten and the octal-digit scaling that number text
// in both directions shares.
#include "numtext/power_of_ten.hpp"

#include <cstdlib>

namespace morvante {

// Each entry is the working value nearest the exact power of ten (ties to even),
// written as its 64-bit significand times a power of two so that no decimal
// conversion by the compiler is involved. Produced with exact rational arithmetic;
// tests/numtext/power_of_ten_test.cpp recomputes every entry with big integers.
// The positive entries up to 10^24 are exact.
const std::array<Working, 38> powerOfTenTable{
    // Positive side, level 0: 10^1 .. 10^7.
    0xa000000000000000p-60L,  // 10^1
    0xc800000000000000p-57L,  // 10^2
    0xfa00000000000000p-54L,  // 10^3
    0x9c40000000000000p-50L,  // 10^4
    0xc350000000000000p-47L,  // 10^5
    0xf424000000000000p-44L,  // 10^6
    0x9896800000000000p-40L,  // 10^7
    // Level 1: 10^8 .. 10^56 by 8.
    0xbebc200000000000p-37L,  // 10^8
    0x8e1bc9bf04000000p-10L,  // 10^16
    0xd3c21bcecceda100p+16L,  // 10^24
    0x9dc5ada82b70b59ep+43L,  // 10^32
    0xeb194f8e1ae525fdp+69L,  // 10^40
    0xaf298d050e4395d7p+96L,  // 10^48
    0x82818f1281ed44a0p+123L,  // 10^56
    // Level 2: 10^64 .. 10^320 by 64.
    0xc2781f49ffcfa6d5p+149L,  // 10^64
    0x93ba47c980e98ce0p+362L,  // 10^128
    0xe070f78d3927556bp+574L,  // 10^192
    0xaa7eebfb9df9de8ep+787L,  // 10^256
    0x81842f29f2cce376p+1000L,  // 10^320
    // Reciprocal side, level 0: 10^-1 .. 10^-7.
    0xcccccccccccccccdp-67L,  // 10^-1
    0xa3d70a3d70a3d70ap-70L,  // 10^-2
    0x83126e978d4fdf3bp-73L,  // 10^-3
    0xd1b71758e219652cp-77L,  // 10^-4
    0xa7c5ac471b478423p-80L,  // 10^-5
    0x8637bd05af6c69b6p-83L,  // 10^-6
    0xd6bf94d5e57a42bcp-87L,  // 10^-7
    // Level 1: 10^-8 .. 10^-56 by 8.
    0xabcc77118461cefdp-90L,  // 10^-8
    0xe69594bec44de15bp-117L,  // 10^-16
    0x9abe14cd44753b53p-143L,  // 10^-24
    0xcfb11ead453994bap-170L,  // 10^-32
    0x8b61313bbabce2c6p-196L,  // 10^-40
    0xbb127c53b17ec159p-223L,  // 10^-48
    0xfb158592be068d2fp-250L,  // 10^-56
    // Level 2: 10^-64 .. 10^-320 by 64.
    0xa87fea27a539e9a5p-276L,  // 10^-64
    0xddd0467c64bce4a1p-489L,  // 10^-128
    0x91ff83775423cc06p-701L,  // 10^-192
    0xc0314325637a193ap-914L,  // 10^-256
    0xfd00b897478238d1p-1127L,  // 10^-320
};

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
