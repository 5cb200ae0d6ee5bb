// STUB
#include "engine/operations.hpp"
#include "engine/calculator.hpp"
namespace morvante {
void applyFunctionKey(Calculator&, int) {}
void applyArithmetic(Calculator&, ArithOp) {}
void rollDownOperation(Calculator&) {}
void rollUpOperation(Calculator&) {}
void clearRegistersOperation(Calculator&) {}
void deleteOperation(Calculator&) {}
}  // namespace morvante
