// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

namespace viscofit::engine {

// Fills SlopeMeanSum, Intercept and, in rows 1..DataCount, FittedLog, FittedViscosity,
// Difference and DifferencePercent of state.Fit. Throws FloatingPointError on an overflow.
// Made for FitStateRecord and GrowingFitRecord.
template <typename Rows> void ComputeFittedValues(FitRecordOf<Rows>& state);

// The same with no check at a store: a fault is left in the sticky flags.
template <typename Rows> void ComputeFittedValuesUnchecked(FitRecordOf<Rows>& state);

} // namespace viscofit::engine
