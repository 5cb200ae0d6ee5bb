// The standard PC palette: the RGB value of each of the sixteen text colours, as
// every backend that can show RGB paints them (a direct-colour terminal, the page).
#pragma once

namespace morvante {

// The RGB value, 0xRRGGBB, of PC colour 0..15.
int pcRgb(int pc);

}  // namespace morvante
