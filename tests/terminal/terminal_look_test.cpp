// How the screen looks on a terminal: PC colours to terminal colours at each
// colour depth, the colour pairs, and the narrow stand-ins for the special glyphs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "console/cp437.hpp"
#include "console/pc_palette.hpp"
#include "terminal/terminal_colours.hpp"
#include "terminal/terminal_glyphs.hpp"

namespace morvante {
namespace {

// PC colour: its name and the terminal colour a 16-colour terminal shows it in
// (ANSI order: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white,
// brights 8..15 in the same order).
const struct {
  const char* name;
  int terminal;
} kPcColours[16] = {
    {"black", 0},      {"blue", 4},        {"green", 2},        {"cyan", 6},
    {"red", 1},        {"magenta", 5},     {"brown", 3},        {"light grey", 7},
    {"dark grey", 8},  {"light blue", 12}, {"light green", 10}, {"light cyan", 14},
    {"light red", 9},  {"light magenta", 13}, {"yellow", 11},   {"bright white", 15},
};

TEST(TerminalColours, SixteenColourTerminalShowsEveryPcColourAsItself) {
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(kPcColours[pc].name);
    const CellLook look = cellLook(pc, pc & 7, ColourDepth::kSixteen);
    EXPECT_EQ(look.foreground, kPcColours[pc].terminal);
    EXPECT_EQ(look.background, kPcColours[pc & 7].terminal);
    EXPECT_FALSE(look.bold);
  }
}

TEST(TerminalColours, EightColourTerminalShowsBrightForegroundsBold) {
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(kPcColours[pc].name);
    const CellLook look = cellLook(pc, 1, ColourDepth::kEight);
    EXPECT_EQ(look.foreground, kPcColours[pc].terminal % 8);
    EXPECT_EQ(look.background, 4);
    EXPECT_EQ(look.bold, pc >= 8);
  }
}

TEST(TerminalColours, EachColourCombinationHasItsOwnPairWithinTheTerminalsPairs) {
  const struct {
    ColourDepth depth;
    int pairs;
    std::tuple<int, int> panel;  // black on light grey in that depth's colour numbers
  } depths[] = {{ColourDepth::kSixteen, 129, {0, 7}},
                {ColourDepth::kEight, 64, {0, 7}},
                {ColourDepth::kDirect, 129, {0x000000, 0xAAAAAA}}};
  for (const auto& d : depths) {
    SCOPED_TRACE(d.pairs);
    std::map<int, std::tuple<int, int>> pairColours;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellLook look = cellLook(fg, bg, d.depth);
        EXPECT_GE(look.pair, 0);
        EXPECT_LT(look.pair, d.pairs);
        const auto colours = std::make_tuple(look.foreground, look.background);
        const auto [it, fresh] = pairColours.emplace(look.pair, colours);
        EXPECT_EQ(it->second, colours) << "pair " << look.pair << " used twice";
        // Pair 0 is what ncurses returns to after each update: the backend gives
        // it the panel's black on light grey, and nothing else may use it.
        if (look.pair == 0) {
          EXPECT_EQ(colours, d.panel);
        }
      }
    }
  }
}

TEST(TerminalColours, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(colourDepth(256, 65536), ColourDepth::kSixteen);
  EXPECT_EQ(colourDepth(16, 129), ColourDepth::kSixteen);
  EXPECT_EQ(colourDepth(16, 64), ColourDepth::kEight);
  EXPECT_EQ(colourDepth(8, 64), ColourDepth::kEight);
  EXPECT_EQ(colourDepth(8, 63), ColourDepth::kNone);
  EXPECT_EQ(colourDepth(-1, -1), ColourDepth::kNone);
  // A direct-colour terminal says so with its RGB flag; its colour count alone
  // (2^24) would also pass for an indexed one.
  EXPECT_EQ(colourDepth(0x1000000, 0x10000, true), ColourDepth::kDirect);
  EXPECT_EQ(colourDepth(0x1000000, 0x10000, false), ColourDepth::kSixteen);
  EXPECT_EQ(colourDepth(0x1000000, 64, true), ColourDepth::kEight);
}

// The PC palette from its rule: 0xAA for each of the colour's red, green and blue
// bits (4, 2, 1), 0x55 more for intensity (8), and brown's green at 0x55.
int paletteRgb(int pc) {
  const int intensity = pc & 8 ? 0x55 : 0;
  const int red = (pc & 4 ? 0xAA : 0) + intensity;
  int green = (pc & 2 ? 0xAA : 0) + intensity;
  const int blue = (pc & 1 ? 0xAA : 0) + intensity;
  if (pc == 6) green = 0x55;
  return red << 16 | green << 8 | blue;
}

TEST(TerminalColours, DirectColourTerminalShowsThePcPaletteByRgb) {
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(kPcColours[pc].name);
    EXPECT_EQ(pcRgb(pc), paletteRgb(pc));
    const CellLook look = cellLook(pc, pc & 7, ColourDepth::kDirect);
    EXPECT_EQ(look.foreground, paletteRgb(pc));
    EXPECT_EQ(look.background, paletteRgb(pc & 7));
    EXPECT_FALSE(look.bold);
  }
  EXPECT_EQ(pcRgb(1), 0x0000AA);  // blue, and the three the eye checks first
  EXPECT_EQ(pcRgb(7), 0xAAAAAA);
  EXPECT_EQ(pcRgb(14), 0xFFFF55);
}

TEST(TerminalColours, WithoutColoursTheLightPanelIsReversed) {
  EXPECT_TRUE(cellLook(0, 7, ColourDepth::kNone).reverse);
  EXPECT_FALSE(cellLook(15, 1, ColourDepth::kNone).reverse);
  EXPECT_TRUE(cellLook(15, 1, ColourDepth::kNone).bold);
}

// The lines leaving a box-drawing character's centre, read off its Unicode name.
enum Arm { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
const std::map<char32_t, int> kUnicodeArms = {
    {U'│', kUp | kDown},          {U'║', kUp | kDown},           {U'─', kLeft | kRight},
    {U'═', kLeft | kRight},       {U'┤', kUp | kDown | kLeft},   {U'├', kUp | kDown | kRight},
    {U'┐', kDown | kLeft},        {U'╗', kDown | kLeft},         {U'┘', kUp | kLeft},
    {U'╝', kUp | kLeft},          {U'└', kUp | kRight},          {U'╚', kUp | kRight},
    {U'┌', kDown | kRight},       {U'╔', kDown | kRight},
};
// The same for the terminfo alternate character set letters.
const std::map<char, int> kAcsArms = {
    {'x', kUp | kDown}, {'q', kLeft | kRight}, {'u', kUp | kDown | kLeft},
    {'t', kUp | kDown | kRight}, {'k', kDown | kLeft}, {'j', kUp | kLeft},
    {'m', kUp | kRight}, {'l', kDown | kRight},
};

TEST(TerminalGlyphs, LineDrawingKeepsItsShapeAndEverythingElseIsReadableAscii) {
  for (int code = 0; code < 256; ++code) {
    const char32_t unicode = cp437ToUnicode(static_cast<std::uint8_t>(code));
    if (unicode == U'?' && code != '?') continue;  // not a character the program writes
    SCOPED_TRACE(code);
    const NarrowGlyph glyph = narrowGlyph(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph.ascii, 32);
    EXPECT_LT(glyph.ascii, 127);
    if (code >= 32 && code < 127) {
      EXPECT_EQ(glyph.ascii, code);
      EXPECT_EQ(glyph.acs, 0);
    } else if (const auto arms = kUnicodeArms.find(unicode); arms != kUnicodeArms.end()) {
      ASSERT_TRUE(kAcsArms.contains(glyph.acs));
      EXPECT_EQ(kAcsArms.at(glyph.acs), arms->second);
    } else {
      EXPECT_EQ(glyph.acs, 0);
      EXPECT_NE(glyph.ascii, '?');
    }
  }
}

}  // namespace
}  // namespace morvante
