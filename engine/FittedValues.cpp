// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FittedValues.h"

#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;

// Recovers the intercept that centring removed: mean ln η less the sum of slope times column mean.
// The running sum goes through Store after each term, so its rounding to double is part of the
// result.
template <void (*Store)(double&, long double), typename Rows> void ComputeIntercept(FitOutputsOf<Rows>& fit) {
    fit.SlopeMeanSum = 0.0;
    for (std::size_t r = 1; r <= Equations; ++r)
        Store(fit.SlopeMeanSum,
              Extended{fit.SlopeMeanSum} + Extended{fit.Slope[r]} * Extended{fit.ColumnMean[r]});
    Store(fit.Intercept, Extended{fit.ColumnMean[6]} - Extended{fit.SlopeMeanSum});
}

// The intercept joins after the first product; the results depend on this order of additions.
template <typename Rows> Extended ModelLog(const FitOutputsOf<Rows>& fit, const DesignRow& row) {
    const EquationVector& a = fit.Slope;
    return ((((Extended{a[1]} * Extended{row[1]} + Extended{fit.Intercept}) +
              Extended{a[2]} * Extended{row[2]}) +
             Extended{a[3]} * Extended{row[3]}) +
            Extended{a[4]} * Extended{row[4]}) +
           Extended{a[5]} * Extended{row[5]};
}

// The intercept comes first because ModelLog reads it for each row. Within a row, each step starts
// from the stored, rounded result of the step before, not from the extended value, so merging the
// expressions could change the last bits.
template <void (*Store)(double&, long double), typename Rows> void Compute(FitRecordOf<Rows>& state) {
    FitOutputsOf<Rows>& fit = state.Fit;
    ComputeIntercept<Store>(fit);
    for (std::size_t i = 1; i <= state.DataCount; ++i) {
        Store(fit.FittedLog[i], ModelLog(fit, fit.Design[i]));
        Store(fit.FittedViscosity[i], ExtendedExp(Extended{fit.FittedLog[i]}));
        Store(fit.Difference[i], Extended{state.Viscosity[i]} - Extended{fit.FittedViscosity[i]});
        // Relative to the measured viscosity: 200 measured and 190 fitted give a difference of 10
        // and 5 %. A positive figure means that the fit lies below the data.
        Store(fit.DifferencePercent[i], Extended{fit.Difference[i]} / Extended{state.Viscosity[i]} * 100.0L);
    }
}

} // namespace

template <typename Rows> void ComputeFittedValues(FitRecordOf<Rows>& state) {
    // Flags are sticky, so one left by earlier work would otherwise be taken for a fault of the
    // first checked store.
    ClearFpStatus();
    Compute<StoreDoubleInto>(state);
}

template <typename Rows> void ComputeFittedValuesUnchecked(FitRecordOf<Rows>& state) {
    // The flags are not cleared here: FitModel reads them once after this step, and a fault from
    // the earlier steps must still show.
    Compute<StoreDoubleUncheckedInto>(state);
}

template void ComputeFittedValues(FitStateRecord&);
template void ComputeFittedValues(GrowingFitRecord&);
template void ComputeFittedValuesUnchecked(FitStateRecord&);
template void ComputeFittedValuesUnchecked(GrowingFitRecord&);

} // namespace viscofit::engine
