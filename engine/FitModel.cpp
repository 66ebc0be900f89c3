// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitModel.h"

#include "base/FloatingPoint.h"
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"

namespace viscofit::engine {

using namespace viscofit::base;

template <typename Rows> bool FitModelCheckingEveryStore(FitRecordOf<Rows>& state) {
    FitOutputsOf<Rows>& fit = state.Fit;
    BuildNormalEquations(state);
    fit.PivotCount = 4;
    fit.UnknownCount = 5;
    fit.SolveOk = GaussSolve(fit.PivotCount, fit.UnknownCount, fit.Normal, fit.Slope, fit.NormalRhs);
    if (fit.SolveOk)
        ComputeFittedValues(state);
    return fit.SolveOk;
}

// Reading the status flags costs more than the arithmetic of a store, and they are sticky: the
// whole fit runs unchecked and the flags are read once, in a fifth of the time a check at every
// store takes (FitBench.cpp), which is a sixth of viscofit-batch's time for a folder of small
// data files. Only when they show a fault is the fit
// undone and run again with a check at every store, so that it stops where the fault arises
// with what was stored before it in place; both runs make the same operations in the same order.
template <typename Rows> bool FitModel(FitRecordOf<Rows>& state) {
    FitOutputsOf<Rows>& fit = state.Fit;
    const FitOutputsOf<Rows> before = fit;
    ClearFpStatus();
    BuildNormalEquationsUnchecked(state);
    fit.PivotCount = 4;
    fit.UnknownCount = 5;
    GaussSolveUnchecked(fit.PivotCount, fit.UnknownCount, fit.Normal, fit.Slope, fit.NormalRhs);
    ComputeFittedValuesUnchecked(state);
    if (!FpFaultFlagged()) {
        fit.SolveOk = true;
        return true;
    }
    fit = before;
    return FitModelCheckingEveryStore(state);
}

template bool FitModelCheckingEveryStore(FitStateRecord&);
template bool FitModelCheckingEveryStore(GrowingFitRecord&);
template bool FitModel(FitStateRecord&);
template bool FitModel(GrowingFitRecord&);

} // namespace viscofit::engine
