// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

namespace viscofit::engine {

// Fills SlopeMeanSum, Intercept and, in rows 1..DataCount, FittedLog, FittedViscosity,
// Difference and DifferencePercent of state.Fit. Throws FloatingPointError on an overflow.
void ComputeFittedValues(FitStateRecord& state);

// The same with no check at a store: a fault is left in the sticky flags.
void ComputeFittedValuesUnchecked(FitStateRecord& state);

} // namespace viscofit::engine
