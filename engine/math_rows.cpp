// The operations of function rows 0 to 4. Each formula runs in the working format
// from the register values and is stored once, where its text is written; the
// order of the steps is kept because a fault can end any of them midway.
#include "engine/math_rows.hpp"

#include <cmath>
#include <string>

#include "arith/functions.hpp"
#include "console/console.hpp"
#include "engine/calculator.hpp"
#include "engine/engine_constants.hpp"
#include "engine/register_text.hpp"
#include "engine/stack_display.hpp"

namespace morvante {

namespace {

const std::string kOneText = "1";

bool isZero(Working v) { return compare(v, 0) == 0; }

// The shape shared by the one-argument functions: the result replaces X, and
// liftPending is set only once it is there.
template <typename Formula>
void replaceXWith(Calculator& calc, Formula formula) {
  calc.st.X = textOf(formula(valueOf(calc.st.X)));
  calc.st.liftPending = true;
  showStack(calc);
}

Working toRadians(Working angle, double angleFactor) { return angle / Working(angleFactor); }

}  // namespace

Working arcSine(Working v, double angleFactor) {
  const Working root = squareRoot(absoluteValue(1 - power(v, 2)));
  return 2 * arcTangent(v / (1 + root)) * Working(angleFactor);
}

void reciprocalOperation(Calculator& calc) {
  calc.st.liftPending = true;
  calc.st.X = textOf(divide(1, valueOf(calc.st.X)));
  showStack(calc);
}

void squareOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return power(x, 2); });
}

void squareRootOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return squareRoot(x); });
}

// y^x: x = 0 gives 1 without calling power; y = 0 gives no result but the bell,
// and the stack drops all the same.
void powerOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  if (isZero(x) && !isZero(y)) {
    st.X = kOneText;
  } else if (!isZero(y)) {
    st.X = textOf(power(y, x));
  } else {
    calc.con.beep();
  }
  dropStack(st);
  showStack(calc);
}

void commonLogOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return naturalLog(x) * Working(kCommonLogFactor); });
}

void tenToTheXOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return power(10, x); });
}

void naturalLogOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return naturalLog(x); });
}

void eToTheXOperation(Calculator& calc) {
  replaceXWith(calc, [](Working x) { return power(Working(kE), x); });
}

void sineOperation(Calculator& calc) {
  const double factor = calc.st.angleFactor;
  replaceXWith(calc, [factor](Working x) { return sine(toRadians(x, factor)); });
}

void cosineOperation(Calculator& calc) {
  const double factor = calc.st.angleFactor;
  replaceXWith(calc, [factor](Working x) { return cosine(toRadians(x, factor)); });
}

void tangentOperation(Calculator& calc) {
  const double factor = calc.st.angleFactor;
  replaceXWith(calc, [factor](Working x) { return tangent(toRadians(x, factor)); });
}

void piOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.liftPending = true;
  liftStack(st);
  st.X = std::string(kPiText);
  showStack(calc);
}

void arcSineOperation(Calculator& calc) {
  const double factor = calc.st.angleFactor;
  replaceXWith(calc, [factor](Working x) { return arcSine(x, factor); });
}

// The arcsine is stored as the text of X before the subtraction, so acos works
// on its rounded value.
void arcCosineOperation(Calculator& calc) {
  CalcState& st = calc.st;
  st.X = textOf(arcSine(valueOf(st.X), st.angleFactor));
  st.liftPending = true;
  st.X = textOf(Working(st.angleFactor) * Working(kHalfPi) - valueOf(st.X));
  showStack(calc);
}

void arcTangentOperation(Calculator& calc) {
  const double factor = calc.st.angleFactor;
  replaceXWith(calc, [factor](Working x) { return arcTangent(x) * Working(factor); });
}

// n is compared while still a working number: a huge or negative x must not be
// converted to int before it is known to lie in 0..16.
void fixOperation(Calculator& calc) {
  CalcState& st = calc.st;
  const Working n = floorW(valueOf(st.X));
  if (compare(n, 0) < 0 || compare(n, kMaxFixDigits) > 0) {
    st.fixDigits = kFixFallback;
    return;
  }
  st.fixDigits = toInt32(n);
  st.X = st.Y;
  dropStack(st);
  showStack(calc);
  st.liftPending = true;
}

// The angle is atan(y / x), so it stays within a half turn whatever the signs; the
// division faults for x = 0 before any register is written.
void toPolarOperation(Calculator& calc) {
  CalcState& st = calc.st;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  const Working r = squareRoot(power(x, 2) + power(y, 2));
  const Working a = arcTangent(divide(y, x)) * Working(st.angleFactor);
  st.X = textOf(r);
  st.Y = textOf(a);
  st.liftPending = true;
  showStack(calc);
}

// X is the radius, Y the angle.
void toRectangularOperation(Calculator& calc) {
  CalcState& st = calc.st;
  const Working x = valueOf(st.X);
  const Working y = valueOf(st.Y);
  const Working s = x * sine(toRadians(y, st.angleFactor));
  const Working c = x * cosine(toRadians(y, st.angleFactor));
  st.X = textOf(c);
  st.Y = textOf(s);
  st.liftPending = true;
  showStack(calc);
}

// int and frc cut the text at its first ".", not the value: the "." stays on
// both sides, and frc drops the sign. Without a "." they do nothing, not even
// a refresh.
void integerPartOperation(Calculator& calc) {
  CalcState& st = calc.st;
  const std::size_t p = st.X.find('.');
  if (p == std::string::npos) return;
  st.X.resize(p + 1);
  st.liftPending = true;
  showStack(calc);
}

void fractionalPartOperation(Calculator& calc) {
  CalcState& st = calc.st;
  const std::size_t p = st.X.find('.');
  if (p == std::string::npos) return;
  st.X.erase(0, p);
  st.liftPending = true;
  showStack(calc);
}

}  // namespace morvante
