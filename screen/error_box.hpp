// The error box shown after every fault.
#pragma once

namespace morvante {

class Console;

// Draws the error box over whatever the screen shows, in its colours. The
// caller waits for the key that dismisses it.
void drawErrorBox(Console& con);

}  // namespace morvante
