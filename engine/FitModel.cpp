// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitModel.h"

#include "base/FloatingPoint.h"
#include "engine/FitState.h"
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

// Everything the fit writes into FitState, kept so that a run whose fault shows only at its
// end can be undone before the checked run.
struct FitWrites {
    OneBased<DesignRow, MaxRows> design;
    DesignRow columnSum;
    DesignRow columnMean;
    NormalMatrix normal;
    EquationVector normalRhs;
    std::uint8_t pivotCount;
    std::uint8_t unknownCount;
    bool solveOk;
    EquationVector slope;
    double slopeMeanSum;
    double intercept;
    RowReals fittedLog;
    RowReals fittedViscosity;
    RowReals difference;
    RowReals differencePercent;
};

FitWrites SavedWrites() {
    const FitStateRecord& s = FitState;
    return {s.Design,     s.ColumnSum,    s.ColumnMean,      s.Normal,     s.NormalRhs,
            s.PivotCount, s.UnknownCount, s.SolveOk,         s.Slope,      s.SlopeMeanSum,
            s.Intercept,  s.FittedLog,    s.FittedViscosity, s.Difference, s.DifferencePercent};
}

void Restore(const FitWrites& w) {
    FitStateRecord& s = FitState;
    s.Design = w.design;
    s.ColumnSum = w.columnSum;
    s.ColumnMean = w.columnMean;
    s.Normal = w.normal;
    s.NormalRhs = w.normalRhs;
    s.PivotCount = w.pivotCount;
    s.UnknownCount = w.unknownCount;
    s.SolveOk = w.solveOk;
    s.Slope = w.slope;
    s.SlopeMeanSum = w.slopeMeanSum;
    s.Intercept = w.intercept;
    s.FittedLog = w.fittedLog;
    s.FittedViscosity = w.fittedViscosity;
    s.Difference = w.difference;
    s.DifferencePercent = w.differencePercent;
}

} // namespace

bool FitModelCheckingEveryStore() {
    BuildNormalEquations();
    FitState.PivotCount = 4;
    FitState.UnknownCount = 5;
    FitState.SolveOk = GaussSolve(FitState.PivotCount, FitState.UnknownCount, FitState.Normal, FitState.Slope,
                                  FitState.NormalRhs);
    if (FitState.SolveOk)
        ComputeFittedValues();
    return FitState.SolveOk;
}

// Reading the status flags costs more than the arithmetic of a store, and they are sticky: the
// whole fit runs unchecked and the flags are read once. Only when they show a fault is the fit
// undone and run again with a check at every store, so that it stops where the fault arises
// with what was stored before it in place; both runs make the same operations in the same order.
bool FitModel() {
    const FitWrites before = SavedWrites();
    ClearFpStatus();
    BuildNormalEquationsUnchecked();
    FitState.PivotCount = 4;
    FitState.UnknownCount = 5;
    GaussSolveUnchecked(FitState.PivotCount, FitState.UnknownCount, FitState.Normal, FitState.Slope,
                        FitState.NormalRhs);
    ComputeFittedValuesUnchecked();
    if (!FpFaultFlagged()) {
        FitState.SolveOk = true;
        return true;
    }
    Restore(before);
    return FitModelCheckingEveryStore();
}

} // namespace viscofit::engine
