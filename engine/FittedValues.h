#pragma once

// Fills SlopeMeanSum, Intercept and, in rows 1..DataCount, FittedLog, FittedViscosity,
// Difference and DifferencePercent of FitState. Throws FloatingPointError on an overflow.
void ComputeFittedValues();
