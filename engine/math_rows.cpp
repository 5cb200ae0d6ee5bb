// The operations of function rows 0 to 4. Each formula runs in the working format
// from the register values and is stored once, where its text is written; the
// order of the steps is kept because a fault can end any of them midway.
#include "engine/math_rows.hpp"

#include <string>

#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "console/console.hpp"
#include "engine/calc_context.hpp"
#include "engine/engine_constants.hpp"
#include "engine/register_text.hpp"
#include "engine/stack_display.hpp"

namespace morvante {

namespace {

const std::string kOneText = "1";

using Function = Working (*)(Working);

bool isZero(Working v) { return compare(v, 0) == 0; }

// The shape shared by the one-argument functions: the result replaces X, and
// liftPending is set only once it is there.
template <typename Formula>
void replaceXWith(CalcContext& calc, Formula formula) {
  calc.st.X = textOf(formula(valueOf(calc.st.X)));
  calc.st.liftPending = true;
  showStack(calc);
}

Working toRadians(Working angle, double angleFactor) { return angle / Working(angleFactor); }

// The function of the current angle unit: an inverse function gives its result
// in that unit.
Working inUnit(const CalcState& st, Function radians, Function degrees, Working x) {
  return st.radians() ? radians(x) : degrees(x);
}

// sin, cos or tan of an angle in the current unit. In DEG the degree function
// takes x itself, so that sin 30 and cos 90 come out exact rather than off by
// the rounding of x / angleFactor; the range bound still applies to that
// quotient, the angle in radians.
Working trigInUnit(const CalcState& st, Function radians, Function degrees, Working x) {
  checkAngle(toRadians(x, st.angleFactor));
  return inUnit(st, radians, degrees, x);
}

// A text in exponent form, finished ("D") or being typed ("E"): its "." does
// not separate the integer digits from the fraction, so int and frc go by value.
bool hasExponent(const std::string& text) { return text.find_first_of("DE") != std::string::npos; }

}  // namespace

void reciprocalOperation(CalcContext& calc) {
  calc.st.liftPending = true;
  calc.st.X = textOf(divide(1, valueOf(calc.st.X)));
  showStack(calc);
}

void squareOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return power(x, 2); });
}

void squareRootOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return squareRoot(x); });
}

// y^x: x = 0 gives 1 without calling power, whatever y is. A zero y is decided
// here because power's fault for 0 to a negative x is the wrong one: 1 / 0^|x|
// is a division by zero.
void powerOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  if (isZero(x)) {
    st.X = kOneText;
  } else if (!isZero(y)) {
    st.X = textOf(power(y, x));
  } else if (compare(x, 0) > 0) {
    st.X = textOf(Working(0));
  } else {
    throw Fault(FaultCode::DivisionByZero);
  }
  dropStack(st);
  showStack(calc);
}

void commonLogOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return commonLog(x); });
}

void tenToTheXOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return power(10, x); });
}

void naturalLogOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return naturalLog(x); });
}

void eToTheXOperation(CalcContext& calc) {
  replaceXWith(calc, [](Working x) { return exponential(x); });
}

void sineOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return trigInUnit(st, sine, sineDegrees, x); });
}

void cosineOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return trigInUnit(st, cosine, cosineDegrees, x); });
}

void tangentOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return trigInUnit(st, tangent, tangentDegrees, x); });
}

void piOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  liftStack(st);
  st.X = std::string(kPiText);
  showStack(calc);
}

void arcSineOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return inUnit(st, arcSine, arcSineDegrees, x); });
}

void arcCosineOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return inUnit(st, arcCosine, arcCosineDegrees, x); });
}

void arcTangentOperation(CalcContext& calc) {
  const CalcState& st = calc.st;
  replaceXWith(calc, [&st](Working x) { return inUnit(st, arcTangent, arcTangentDegrees, x); });
}

// n is compared while still a working number: a huge or negative x must not be
// converted to an integer before it is known to lie in 0..16. An argument
// outside faults before anything changes.
void fixOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  const Working n = floorW(valueOf(st.X));
  if (compare(n, 0) < 0 || compare(n, kMaxFixDigits) > 0) throw Fault(FaultCode::IllegalFunctionCall);
  st.fixDigits = toInt32(n);
  st.X = st.Y;
  dropStack(st);
  showStack(calc);
  st.liftPending = true;
}

// The angle is that of the point (x, y), so it tells all four quadrants apart;
// nothing here faults before the radius, and no register is written until both
// results stand.
void toPolarOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  const Working r = squareRoot(power(x, 2) + power(y, 2));
  const Working a = st.radians() ? arcTangent2(y, x) : arcTangent2Degrees(y, x);
  st.X = textOf(r);
  st.Y = textOf(a);
  st.liftPending = true;
  showStack(calc);
}

// X is the radius, Y the angle.
void toRectangularOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  const Working s = x * trigInUnit(st, sine, sineDegrees, y);
  const Working c = x * trigInUnit(st, cosine, cosineDegrees, y);
  st.X = textOf(c);
  st.Y = textOf(s);
  st.liftPending = true;
  showStack(calc);
}

// A plain text is cut at its first ".", which keeps the digits exactly as
// typed; without a "." it is already whole, and nothing happens, not even a
// refresh. A text in exponent form goes by value, toward zero.
void integerPartOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  if (hasExponent(st.X)) {
    replaceXWith(calc, [](Working x) { return truncateW(x); });
    return;
  }
  const std::size_t p = st.X.find('.');
  if (p == std::string::npos) return;
  st.X.resize(p + 1);
  st.liftPending = true;
  showStack(calc);
}

// The counterpart of int: x - int x, so the sign stays with the fraction. A
// whole number has no fraction, so its frc is 0, written as a result like any
// other; a text that ends at its point ("5.") would otherwise leave a lone ".".
void fractionalPartOperation(CalcContext& calc) {
  CalcState& st = calc.st;
  if (hasExponent(st.X)) {
    replaceXWith(calc, [](Working x) { return x - truncateW(x); });
    return;
  }
  const std::size_t p = st.X.find('.');
  if (p == std::string::npos || p + 1 == st.X.size()) {
    st.X = textOf(Working(0));
    st.liftPending = true;
    showStack(calc);
    return;
  }
  const bool negative = st.X.front() == '-';
  st.X.erase(0, p);
  if (negative) st.X.insert(0, 1, '-');
  st.liftPending = true;
  showStack(calc);
}

}  // namespace morvante
