// The operations of function rows 0 to 4: powers and roots, logarithms and
// exponentials, the trigonometric functions and their inverses, pi, fix, the
// polar conversions and the integer and fractional parts.
#pragma once

namespace morvante {

struct CalcSession;

// Row 0.
void reciprocalOperation(CalcSession& calc);
void squareOperation(CalcSession& calc);
void squareRootOperation(CalcSession& calc);
void powerOperation(CalcSession& calc);
// Row 1.
void commonLogOperation(CalcSession& calc);
void tenToTheXOperation(CalcSession& calc);
void naturalLogOperation(CalcSession& calc);
void eToTheXOperation(CalcSession& calc);
// Row 2.
void sineOperation(CalcSession& calc);
void cosineOperation(CalcSession& calc);
void tangentOperation(CalcSession& calc);
void piOperation(CalcSession& calc);
// Row 3.
void arcSineOperation(CalcSession& calc);
void arcCosineOperation(CalcSession& calc);
void arcTangentOperation(CalcSession& calc);
void fixOperation(CalcSession& calc);
// Row 4.
void toPolarOperation(CalcSession& calc);
void toRectangularOperation(CalcSession& calc);
void integerPartOperation(CalcSession& calc);
void fractionalPartOperation(CalcSession& calc);

}  // namespace morvante
