// The PC palette's table.
#include "console/pc_palette.hpp"

#include <array>

namespace morvante {
namespace {

// Each of red, green and blue is 0xAA when the colour's bit for it is set, plus
// 0x55 for the bright colours 8..15, except that brown (6) has its green halved
// to 0x55. The terminal-look test recomputes every entry.
constexpr std::array<int, 16> kPcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

int pcRgb(int pc) { return kPcRgb[pc & 15]; }

}  // namespace morvante
