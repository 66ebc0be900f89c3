// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

namespace viscofit::engine {

// Fits the model to rows 1..DataCount of state: the centred normal equations, their solution
// for the five slopes, then the intercept, the fitted values and the differences, all in
// state.Fit. False, with the fitted values untouched, when the system cannot be solved. A
// floating-point fault escapes as FloatingPointError with what was stored before it left in
// place. Made for FitStateRecord and GrowingFitRecord.
template <typename Rows> bool FitModel(FitRecordOf<Rows>& state);

// The same fit with the fault flags read after every store, so that it stops where a fault
// arises. FitModel() runs it only when its single check finds a fault; both give the same bits.
template <typename Rows> bool FitModelCheckingEveryStore(FitRecordOf<Rows>& state);

} // namespace viscofit::engine
