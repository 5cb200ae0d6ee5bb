// The operations behind F1-F4 on every function row and the four arithmetic keys.
#pragma once

namespace morvante {

struct CalcContext;

enum class ArithOp { Add, Subtract, Multiply, Divide };

// Copies X into lastX (except F1 on row 5), then runs the operation of row
// barRow and key 1..4.
void applyFunctionKey(CalcContext& calc, int key);
void applyArithmetic(CalcContext& calc, ArithOp op);
// Whether F1..F4 `key` on row `barRow` is chs, the one operation that belongs to
// a number while it is being typed.
bool isChangeSign(int barRow, int key);

// The operations the letter shortcuts run directly, without the lastX copy of
// applyFunctionKey (the rolls keep the old X in lastX themselves).
void rollDownOperation(CalcContext& calc);
void rollUpOperation(CalcContext& calc);
void clearRegistersOperation(CalcContext& calc);
void deleteOperation(CalcContext& calc);

}  // namespace morvante
