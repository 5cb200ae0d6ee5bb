// The operations behind the function keys: the grid of F1-F4 on each function
// row with their shared lastX step, and the four arithmetic operations on Y and
// X. Which key reaches them is control/dispatch.cpp's business.
#include "engine/operations.hpp"

#include <array>

#include "arith/functions.hpp"
#include "engine/calc_context.hpp"
#include "engine/engine_constants.hpp"
#include "engine/math_rows.hpp"
#include "engine/register_text.hpp"
#include "engine/stack_display.hpp"
#include "engine/stack_operations.hpp"

namespace morvante {

namespace {

using Operation = void (*)(CalcContext&);

// Row barRow, column F1..F4, as the function rows are labelled on screen.
constexpr std::array<std::array<Operation, 4>, kFunctionRows> kOperationGrid{{
    //  F1                    F2                       F3                     F4
    {{reciprocalOperation,  squareOperation,         squareRootOperation,   powerOperation}},           // 1/x  x^2  sqrt  y^x
    {{commonLogOperation,   tenToTheXOperation,      naturalLogOperation,   eToTheXOperation}},         // log  10^x ln    e^x
    {{sineOperation,        cosineOperation,         tangentOperation,      piOperation}},              // sin  cos  tan   pi
    {{arcSineOperation,     arcCosineOperation,      arcTangentOperation,   fixOperation}},             // asin acos atan  fix
    {{toPolarOperation,     toRectangularOperation,  integerPartOperation,  fractionalPartOperation}},  // r>p  p>r  int   frc
    {{lastXOperation,       degreesOperation,        radiansOperation,      deleteOperation}},          // lstx DEG  rad   del
    {{rollUpOperation,      clearRegistersOperation, storeOperation,        recallOperation}},          // rl^  clrg sto   rcl
    {{rollDownOperation,    swapOperation,           clearXOperation,       changeSignOperation}},      // rlv  swap clx   chs
}};

// lstx is the one cell that must not overwrite lastX before reading it.
constexpr int kLastXRow = 5;
constexpr int kLastXKey = 1;

Working combine(ArithOp op, Working y, Working x) {
  switch (op) {
    case ArithOp::Add: return y + x;
    case ArithOp::Subtract: return y - x;
    case ArithOp::Multiply: return y * x;
    case ArithOp::Divide: return divide(y, x);
  }
  return 0;
}

}  // namespace

void applyFunctionKey(CalcContext& calc, int key) {
  CalcState& st = calc.st;
  if (!(st.barRow == kLastXRow && key == kLastXKey)) st.lastX = st.X;
  kOperationGrid.at(static_cast<std::size_t>(st.barRow)).at(static_cast<std::size_t>(key - 1))(calc);
}

bool isChangeSign(int barRow, int key) {
  return kOperationGrid.at(static_cast<std::size_t>(barRow)).at(static_cast<std::size_t>(key - 1)) ==
         changeSignOperation;
}

void applyArithmetic(CalcContext& calc, ArithOp op) {
  CalcState& st = calc.st;
  st.lastX = st.X;
  st.liftPending = true;
  const Working y = valueOf(st.Y);
  const Working x = valueOf(st.X);
  st.X = textOf(combine(op, y, x));
  dropStack(st);
  showStack(calc);
}

}  // namespace morvante
