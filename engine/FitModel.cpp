// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitModel.h"

#include "engine/FitState.h"
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"

bool FitModel() {
    BuildNormalEquations();
    FitState.PivotCount = 4;
    FitState.UnknownCount = 5;
    FitState.SolveOk = GaussSolve(FitState.PivotCount, FitState.UnknownCount, FitState.Normal, FitState.Slope,
                                  FitState.NormalRhs);
    if (FitState.SolveOk)
        ComputeFittedValues();
    return FitState.SolveOk;
}
