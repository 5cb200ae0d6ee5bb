// How the sixteen PC text colours appear on a terminal of a given colour depth:
// the terminal's colour numbers (RGB values on a direct-colour terminal), the
// colour pair each foreground/background uses, and the bold and reverse stand-ins
// where colours run short.
#pragma once

namespace morvante {

// kDirect: the terminal takes 24-bit RGB values as its colour numbers.
enum class ColourDepth { kNone, kEight, kSixteen, kDirect };

// Sixteen colours need 16 colours and the 128 pairs of 16 foregrounds on 8
// backgrounds (plus pair 0); eight need 64 pairs, counting pair 0.
// `rgb` is the terminal's say that its colour numbers are RGB values.
ColourDepth colourDepth(int colours, int pairs, bool rgb = false);

// The ANSI colour (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white) of a PC colour's base hue: PC numbers blue as 1 and red as 4.
int ansiBase(int pc);

struct CellLook {
  int pair;        // the colour pair to draw with; pair 0 is the panel's black on light grey
  int foreground;  // terminal colour numbers of that pair (RGB values on kDirect)
  int background;
  bool bold;       // a bright foreground on an eight-colour terminal
  bool reverse;    // a light background on a terminal without colours
};

// pcForeground 0..15, pcBackground 0..7.
CellLook cellLook(int pcForeground, int pcBackground, ColourDepth depth);

}  // namespace morvante
