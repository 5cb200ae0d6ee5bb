// The operations behind F1-F4 on every function row and the four arithmetic keys.
#pragma once

namespace morvante {

struct Calculator;

enum class ArithOp { Add, Subtract, Multiply, Divide };

// Copies X into lastX (except F1 on row 5), then runs the operation of row
// barRow and key 1..4.
void applyFunctionKey(Calculator& calc, int key);
void applyArithmetic(Calculator& calc, ArithOp op);

// The operations the letter shortcuts run directly, without the lastX copy of
// applyFunctionKey (the rolls keep the old X in lastX themselves).
void rollDownOperation(Calculator& calc);
void rollUpOperation(Calculator& calc);
void clearRegistersOperation(Calculator& calc);
void deleteOperation(Calculator& calc);

}  // namespace morvante
