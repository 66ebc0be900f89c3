// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

namespace viscofit::engine {

// Fills Design rows 1..DataCount, ColumnSum, ColumnMean, Normal and NormalRhs of state.Fit
// from the checked data set of state. Throws FloatingPointError on an overflowing store.
// Made for FitStateRecord and GrowingFitRecord.
template <typename Rows> void BuildNormalEquations(FitRecordOf<Rows>& state);

// The same with no check at a store: a fault is left in the sticky flags.
template <typename Rows> void BuildNormalEquationsUnchecked(FitRecordOf<Rows>& state);

} // namespace viscofit::engine
