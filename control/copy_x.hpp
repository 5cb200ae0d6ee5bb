// The "y" key: X to the clipboard.
#pragma once

#include <string>

namespace morvante {

struct Calculator;

// What the stack box shows of X, without the sign column's blank and the blanks
// after it: what a user would have selected with the mouse.
std::string shownX(const Calculator& calc);
// Changes nothing on the screen or in the state; a blank X rings the bell.
void copyX(Calculator& calc);

}  // namespace morvante
