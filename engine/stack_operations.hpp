// The operations of function rows 5, 6 and 7: last x, the angle mode, delete, the
// rolls, the registers, swap, clear x and change sign.
#pragma once

namespace morvante {

struct Calculator;

// Row 5.
void lastXOperation(Calculator& calc);
void degreesOperation(Calculator& calc);
void radiansOperation(Calculator& calc);
// deleteOperation is in operations.hpp: a shortcut runs it too.

// Row 6 (rollUpOperation and clearRegistersOperation in operations.hpp).
void storeOperation(Calculator& calc);
void recallOperation(Calculator& calc);

// Row 7 (rollDownOperation in operations.hpp).
void swapOperation(Calculator& calc);
void clearXOperation(Calculator& calc);
void changeSignOperation(Calculator& calc);

}  // namespace morvante
