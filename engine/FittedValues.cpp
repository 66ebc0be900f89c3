// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FittedValues.h"

#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "engine/FitState.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;

template <double (*Store)(long double)> void ComputeIntercept() {
    FitState.SlopeMeanSum = 0.0;
    for (std::size_t r = 1; r <= Equations; ++r)
        FitState.SlopeMeanSum = Store(Extended{FitState.SlopeMeanSum} +
                                      Extended{FitState.Slope[r]} * Extended{FitState.ColumnMean[r]});
    FitState.Intercept = Store(Extended{FitState.ColumnMean[6]} - Extended{FitState.SlopeMeanSum});
}

// The intercept joins after the first product; the results depend on this order of additions.
Extended ModelLog(const DesignRow& row) {
    const EquationVector& a = FitState.Slope;
    return ((((Extended{a[1]} * Extended{row[1]} + Extended{FitState.Intercept}) +
              Extended{a[2]} * Extended{row[2]}) +
             Extended{a[3]} * Extended{row[3]}) +
            Extended{a[4]} * Extended{row[4]}) +
           Extended{a[5]} * Extended{row[5]};
}

template <double (*Store)(long double)> void Compute() {
    ComputeIntercept<Store>();
    for (std::size_t i = 1; i <= FitState.DataCount; ++i) {
        FitState.FittedLog[i] = Store(ModelLog(FitState.Design[i]));
        FitState.FittedViscosity[i] = Store(ExtendedExp(Extended{FitState.FittedLog[i]}));
        FitState.Difference[i] =
            Store(Extended{FitState.Viscosity[i]} - Extended{FitState.FittedViscosity[i]});
        FitState.DifferencePercent[i] =
            Store(Extended{FitState.Difference[i]} / Extended{FitState.Viscosity[i]} * 100.0L);
    }
}

} // namespace

void ComputeFittedValues() {
    ClearFpStatus();
    Compute<StoreDouble>();
}

void ComputeFittedValuesUnchecked() {
    Compute<StoreDoubleUnchecked>();
}

} // namespace viscofit::engine
