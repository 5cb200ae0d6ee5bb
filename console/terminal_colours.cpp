// The PC colour to terminal colour mapping.
#include "console/terminal_colours.hpp"

#include <array>

namespace morvante {
namespace {

// PC base hues in PC order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kAnsiWhite = 7;
constexpr int kLightGrey = 7;
// An eight-colour terminal's pair 0 is white on black and cannot be redefined;
// that combination takes pair 0, and the pair number it would have had
// (7 * 8 + 0) goes to black on black instead.
constexpr int kWhiteOnBlackIndex = kAnsiWhite * 8;

}  // namespace

ColourDepth colourDepth(int colours, int pairs) {
  if (colours >= 16 && pairs >= 16 * 8 + 1) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= 8 * 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

int ansiBase(int pc) { return kPcToAnsi[pc & 7]; }

CellLook cellLook(int pcForeground, int pcBackground, ColourDepth depth) {
  const bool bright = pcForeground >= 8;
  const int fg = ansiBase(pcForeground);
  const int bg = ansiBase(pcBackground);
  switch (depth) {
    case ColourDepth::kSixteen:
      // Terminals number their bright colours 8..15 in ANSI order.
      return {1 + pcForeground * 8 + pcBackground, fg + (bright ? 8 : 0), bg, false, false};
    case ColourDepth::kEight: {
      int pair = fg * 8 + bg;
      if (pair == kWhiteOnBlackIndex) pair = 0;
      else if (pair == 0) pair = kWhiteOnBlackIndex;
      return {pair, fg, bg, bright, false};
    }
    case ColourDepth::kNone:
      break;
  }
  return {0, kAnsiWhite, 0, bright, pcBackground == kLightGrey};
}

}  // namespace morvante
