// The extended-format powers of ten and the decimal scaling that number text in
// both directions shares.
#pragma once

#include <array>

#include "arith/working.hpp"

namespace morvante {

// 38 entries: positive side then reciprocal side, each level 0 (10^1..10^7),
// level 1 (10^8..10^56 by 8), level 2 (10^64..10^320 by 64).
extern const std::array<Working, 38> powerOfTenTable;

// T(L, a): 10^(a * 8^L), or its reciprocal; a from 1 to 7 (1 to 5 at level 2).
Working powerOfTen(int level, int digit, bool reciprocal);

// w * 10^p by rounded products, octal digit by digit; |p| <= 383.
Working scaleByPowerOfTen(Working w, int p);

}  // namespace morvante
