// The operations of function rows 0 to 4: powers and roots, logarithms and
// exponentials, the trigonometric functions and their inverses, pi, fix, the
// polar conversions and the integer and fractional parts.
#pragma once

namespace morvante {

struct Calculator;

// Row 0.
void reciprocalOperation(Calculator& calc);
void squareOperation(Calculator& calc);
void squareRootOperation(Calculator& calc);
void powerOperation(Calculator& calc);
// Row 1.
void commonLogOperation(Calculator& calc);
void tenToTheXOperation(Calculator& calc);
void naturalLogOperation(Calculator& calc);
void eToTheXOperation(Calculator& calc);
// Row 2.
void sineOperation(Calculator& calc);
void cosineOperation(Calculator& calc);
void tangentOperation(Calculator& calc);
void piOperation(Calculator& calc);
// Row 3.
void arcSineOperation(Calculator& calc);
void arcCosineOperation(Calculator& calc);
void arcTangentOperation(Calculator& calc);
void fixOperation(Calculator& calc);
// Row 4.
void toPolarOperation(Calculator& calc);
void toRectangularOperation(Calculator& calc);
void integerPartOperation(Calculator& calc);
void fractionalPartOperation(Calculator& calc);

}  // namespace morvante
