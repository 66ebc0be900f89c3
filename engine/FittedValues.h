// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fills SlopeMeanSum, Intercept and, in rows 1..DataCount, FittedLog, FittedViscosity,
// Difference and DifferencePercent of FitState. Throws FloatingPointError on an overflow.

namespace viscofit::engine {

void ComputeFittedValues();

// The same with no check at a store: a fault is left in the sticky flags.
void ComputeFittedValuesUnchecked();

} // namespace viscofit::engine
