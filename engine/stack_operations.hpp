// The operations of function rows 5, 6 and 7: last x, the angle mode, delete, the
// rolls, the registers, swap, clear x and change sign.
#pragma once

namespace morvante {

struct CalcSession;

// Row 5.
void lastXOperation(CalcSession& calc);
void degreesOperation(CalcSession& calc);
void radiansOperation(CalcSession& calc);
// deleteOperation is in operations.hpp: a shortcut runs it too.

// Row 6 (rollUpOperation and clearRegistersOperation in operations.hpp).
void storeOperation(CalcSession& calc);
void recallOperation(CalcSession& calc);

// Row 7 (rollDownOperation in operations.hpp).
void swapOperation(CalcSession& calc);
void clearXOperation(CalcSession& calc);
void changeSignOperation(CalcSession& calc);

}  // namespace morvante
