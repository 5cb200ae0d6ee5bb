// The operations of function rows 0 to 4: powers and roots, logarithms and
// exponentials, the trigonometric functions and their inverses, pi, fix, the
// polar conversions and the integer and fractional parts.
#pragma once

namespace morvante {

struct CalcContext;

// Row 0.
void reciprocalOperation(CalcContext& calc);
void squareOperation(CalcContext& calc);
void squareRootOperation(CalcContext& calc);
void powerOperation(CalcContext& calc);
// Row 1.
void commonLogOperation(CalcContext& calc);
void tenToTheXOperation(CalcContext& calc);
void naturalLogOperation(CalcContext& calc);
void eToTheXOperation(CalcContext& calc);
// Row 2.
void sineOperation(CalcContext& calc);
void cosineOperation(CalcContext& calc);
void tangentOperation(CalcContext& calc);
void piOperation(CalcContext& calc);
// Row 3.
void arcSineOperation(CalcContext& calc);
void arcCosineOperation(CalcContext& calc);
void arcTangentOperation(CalcContext& calc);
void fixOperation(CalcContext& calc);
// Row 4.
void toPolarOperation(CalcContext& calc);
void toRectangularOperation(CalcContext& calc);
void integerPartOperation(CalcContext& calc);
void fractionalPartOperation(CalcContext& calc);

}  // namespace morvante
