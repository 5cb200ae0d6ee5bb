// The error trap's box: shown after every fault, dismissed by any key.
#pragma once

namespace morvante {

struct Calculator;

// Draws the error box over whatever the screen shows and waits for one key.
// Changes nothing in the calculator state.
void errorTrap(Calculator& calc);

}  // namespace morvante
