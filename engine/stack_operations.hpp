// The operations of function rows 5, 6 and 7: last x, the angle mode, delete, the
// rolls, the registers, swap, clear x and change sign.
#pragma once

namespace morvante {

struct CalcContext;

// Row 5.
void lastXOperation(CalcContext& calc);
void degreesOperation(CalcContext& calc);
void radiansOperation(CalcContext& calc);
// deleteOperation is in operations.hpp: a shortcut runs it too.

// Row 6 (rollUpOperation and clearRegistersOperation in operations.hpp).
void storeOperation(CalcContext& calc);
void recallOperation(CalcContext& calc);

// Row 7 (rollDownOperation in operations.hpp).
void swapOperation(CalcContext& calc);
void clearXOperation(CalcContext& calc);
void changeSignOperation(CalcContext& calc);

}  // namespace morvante
