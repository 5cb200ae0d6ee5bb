// The help page: one framed page over the main screen until a key is pressed.
#pragma once

namespace morvante {

struct Calculator;

void showHelp(Calculator& calc);

}  // namespace morvante
