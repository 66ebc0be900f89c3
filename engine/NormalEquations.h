// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

namespace viscofit::engine {

// Fills Design rows 1..DataCount, ColumnSum, ColumnMean, Normal and NormalRhs of state.Fit
// from the checked data set of state. Throws FloatingPointError on an overflowing store.
void BuildNormalEquations(FitStateRecord& state);

// The same with no check at a store: a fault is left in the sticky flags.
void BuildNormalEquationsUnchecked(FitStateRecord& state);

} // namespace viscofit::engine
