// STUB
#include "numtext/power_of_ten.hpp"
namespace morvante {
const std::array<Working, 38> powerOfTenTable{};
Working powerOfTen(int, int, bool) { return 1; }
Working scaleByPowerOfTen(Working w, int) { return w; }
}  // namespace morvante
