// The operations behind F1-F4 on every function row and the four arithmetic keys.
#pragma once

namespace morvante {

struct CalcSession;

enum class ArithOp { Add, Subtract, Multiply, Divide };

// Copies X into lastX (except F1 on row 5), then runs the operation of row
// barRow and key 1..4.
void applyFunctionKey(CalcSession& calc, int key);
void applyArithmetic(CalcSession& calc, ArithOp op);
// Whether F1..F4 `key` on row `barRow` is chs, the one operation that belongs to
// a number while it is being typed.
bool isChangeSign(int barRow, int key);

// The operations the letter shortcuts run directly, without the lastX copy of
// applyFunctionKey (the rolls keep the old X in lastX themselves).
void rollDownOperation(CalcSession& calc);
void rollUpOperation(CalcSession& calc);
void clearRegistersOperation(CalcSession& calc);
void deleteOperation(CalcSession& calc);

}  // namespace morvante
