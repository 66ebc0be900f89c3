// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NormalEquations.h"

#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;

template <void (*Store)(double&, long double), typename Rows>
void FillDesignRows(const FitRecordOf<Rows>& state, FitOutputsOf<Rows>& fit) {
    const std::size_t rowCount = state.DataCount;
    for (std::size_t i = 1; i <= rowCount; ++i) {
        DesignRow& row = fit.Design[i];
        const Extended temperature{state.Temperature[i]};
        // Columns 2 and 5 are built from the unrounded logarithm, not from the stored column 1.
        const Extended logShearRate = ExtendedLn(Extended{state.ShearRate[i]});
        Store(row[6], ExtendedLn(Extended{state.Viscosity[i]}));
        Store(row[1], logShearRate);
        Store(row[2], logShearRate * logShearRate);
        row[3] = state.Temperature[i];
        Store(row[4], temperature * temperature);
        Store(row[5], logShearRate * temperature);
    }
}

// The 6 column sums and the 30 cross-product sums advance side by side, a row at a time. Each sum
// still starts at 0 and takes its rows in order, rounded after every row, so it comes out as it
// would alone; side by side, the 36 chains of stores and reloads overlap instead of waiting for
// one another. A row's weight w makes its terms w·xc and (w·xr)·xc; rows without weights take the
// terms xc and xr·xc alone, at the speed they always had.
template <void (*Store)(double&, long double), bool Weighted, typename Rows>
void AccumulateSums(const FitRecordOf<Rows>& state, FitOutputsOf<Rows>& fit) {
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        fit.ColumnSum[c] = 0.0;
        for (std::size_t r = 1; r <= Equations; ++r)
            fit.Normal[r][c] = 0.0;
    }
    for (std::size_t i = 1; i <= state.DataCount; ++i) {
        const DesignRow& row = fit.Design[i];
        if constexpr (Weighted) {
            Extended weighted[DesignColumns + 1];
            for (std::size_t c = 1; c <= DesignColumns; ++c)
                weighted[c] = Extended{state.Weight[i]} * Extended{row[c]};
            for (std::size_t c = 1; c <= DesignColumns; ++c) {
                Store(fit.ColumnSum[c], Extended{fit.ColumnSum[c]} + weighted[c]);
                for (std::size_t r = 1; r <= Equations; ++r)
                    Store(fit.Normal[r][c], Extended{fit.Normal[r][c]} + weighted[r] * Extended{row[c]});
            }
        } else {
            for (std::size_t c = 1; c <= DesignColumns; ++c) {
                Store(fit.ColumnSum[c], Extended{fit.ColumnSum[c]} + Extended{row[c]});
                for (std::size_t r = 1; r <= Equations; ++r)
                    Store(fit.Normal[r][c], Extended{fit.Normal[r][c]} + Extended{row[r]} * Extended{row[c]});
            }
        }
    }
}

// The one-pass centred form, Σ w·xr·xc − (Σ w·xr)(Σ w·xc)/Σ w, from the stored sums rather than the
// means; Σ w is the row count where the rows weigh 1.
template <void (*Store)(double&, long double), typename Rows>
void CentreSums(const FitRecordOf<Rows>& state, FitOutputsOf<Rows>& fit) {
    const Extended count = TotalWeight(state, state.DataCount);
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        Store(fit.ColumnMean[c], Extended{fit.ColumnSum[c]} / count);
        for (std::size_t r = 1; r <= Equations; ++r)
            Store(fit.Normal[r][c], Extended{fit.Normal[r][c]} -
                                        Extended{fit.ColumnSum[r]} * Extended{fit.ColumnSum[c]} / count);
    }
    for (std::size_t r = 1; r <= Equations; ++r)
        fit.NormalRhs[r] = fit.Normal[r][6];
}

template <void (*Store)(double&, long double), typename Rows> void Build(FitRecordOf<Rows>& state) {
    FillDesignRows<Store>(state, state.Fit);
    if (state.Weight.Size() == 0)
        AccumulateSums<Store, false>(state, state.Fit);
    else
        AccumulateSums<Store, true>(state, state.Fit);
    CentreSums<Store>(state, state.Fit);
}

} // namespace

template <typename Rows> void BuildNormalEquations(FitRecordOf<Rows>& state) {
    ClearFpStatus();
    Build<StoreDoubleInto>(state);
}

template <typename Rows> void BuildNormalEquationsUnchecked(FitRecordOf<Rows>& state) {
    Build<StoreDoubleUncheckedInto>(state);
}

template void BuildNormalEquations(FitStateRecord&);
template void BuildNormalEquations(GrowingFitRecord&);
template void BuildNormalEquationsUnchecked(FitStateRecord&);
template void BuildNormalEquationsUnchecked(GrowingFitRecord&);

} // namespace viscofit::engine
