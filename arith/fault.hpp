// The fault: the one error mechanism of the calculator, raised where a computation
// fails and caught only by the error trap.
#pragma once

#include <exception>

namespace morvante {

enum class FaultCode : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  DivisionByZero = 11,
};

class Fault : public std::exception {
 public:
  explicit Fault(FaultCode code) noexcept : code_(code) {}
  FaultCode code() const noexcept { return code_; }
  // "Illegal function call", "Overflow" or "Division by zero".
  const char* what() const noexcept override;

 private:
  FaultCode code_;
};

}  // namespace morvante
