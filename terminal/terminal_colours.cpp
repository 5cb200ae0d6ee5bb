// The PC colour to terminal colour mapping.
#include "terminal/terminal_colours.hpp"

#include <array>

#include "console/pc_palette.hpp"

namespace morvante {
namespace {

// PC base hues in PC order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kAnsiBlack = 0;
constexpr int kAnsiWhite = 7;
constexpr int kLightGrey = 7;
// Pair 0 is the one ncurses falls back to after every update, so it is given the
// panel's black on light grey, the colours nearly every key press writes in: an
// update that writes only those sends no colour change at all. On eight colours
// the number the panel would have had (0 * 8 + 7) goes to black on black.
constexpr int kPanelEightColourIndex = kAnsiBlack * 8 + kAnsiWhite;
constexpr int kPanelForeground = 0;
constexpr int kPanelBackground = 7;

}  // namespace

ColourDepth colourDepth(int colours, int pairs, bool rgb) {
  if (rgb && pairs >= 16 * 8 + 1) return ColourDepth::kDirect;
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
    case ColourDepth::kSixteen: {
      // Terminals number their bright colours 8..15 in ANSI order.
      const bool panel = pcForeground == kPanelForeground && pcBackground == kPanelBackground;
      return {panel ? 0 : 1 + pcForeground * 8 + pcBackground, fg + (bright ? 8 : 0), bg, false, false};
    }
    case ColourDepth::kDirect: {
      const bool panel = pcForeground == kPanelForeground && pcBackground == kPanelBackground;
      return {panel ? 0 : 1 + pcForeground * 8 + pcBackground, pcRgb(pcForeground), pcRgb(pcBackground),
              false, false};
    }
    case ColourDepth::kEight: {
      int pair = fg * 8 + bg;
      if (pair == kPanelEightColourIndex) pair = 0;
      else if (pair == 0) pair = kPanelEightColourIndex;
      return {pair, fg, bg, bright, false};
    }
    case ColourDepth::kNone:
      break;
  }
  return {0, kAnsiWhite, 0, bright, pcBackground == kLightGrey};
}

}  // namespace morvante
