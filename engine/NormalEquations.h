// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fills Design rows 1..DataCount, ColumnSum, ColumnMean, Normal and NormalRhs of FitState
// from the checked data set. Throws FloatingPointError on an overflowing store.

namespace viscofit::engine {

void BuildNormalEquations();

// The same with no check at a store: a fault is left in the sticky flags.
void BuildNormalEquationsUnchecked();

} // namespace viscofit::engine
