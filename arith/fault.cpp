// The texts of the three fault codes.
#include "arith/fault.hpp"

namespace morvante {

const char* Fault::what() const noexcept {
  switch (code_) {
    case FaultCode::IllegalFunctionCall: return "Illegal function call";
    case FaultCode::Overflow: return "Overflow";
    case FaultCode::DivisionByZero: return "Division by zero";
  }
  return "Fault";
}

}  // namespace morvante
