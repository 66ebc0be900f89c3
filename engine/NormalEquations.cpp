// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NormalEquations.h"

#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "engine/FitState.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;

template <double (*Store)(long double)> void FillDesignRows(std::size_t rowCount) {
    for (std::size_t i = 1; i <= rowCount; ++i) {
        DesignRow& row = FitState.Design[i];
        const Extended temperature{FitState.Temperature[i]};
        // Columns 2 and 5 are built from the unrounded logarithm, not from the stored column 1.
        const Extended logShearRate = ExtendedLn(Extended{FitState.ShearRate[i]});
        row[6] = Store(ExtendedLn(Extended{FitState.Viscosity[i]}));
        row[1] = Store(logShearRate);
        row[2] = Store(logShearRate * logShearRate);
        row[3] = FitState.Temperature[i];
        row[4] = Store(temperature * temperature);
        row[5] = Store(logShearRate * temperature);
    }
}

template <double (*Store)(long double)> void FillColumnSums(std::size_t rowCount) {
    const Extended count = static_cast<Extended>(rowCount);
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        FitState.ColumnSum[c] = 0.0;
        for (std::size_t i = 1; i <= rowCount; ++i)
            FitState.ColumnSum[c] = Store(Extended{FitState.ColumnSum[c]} + Extended{FitState.Design[i][c]});
        FitState.ColumnMean[c] = Store(Extended{FitState.ColumnSum[c]} / count);
    }
}

// The one-pass centred form, Σ xr·xc − (Σ xr)(Σ xc)/N, from the stored sums rather than the means.
template <double (*Store)(long double)> void FillCentredSystem(std::size_t rowCount) {
    const Extended count = static_cast<Extended>(rowCount);
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        for (std::size_t r = 1; r <= Equations; ++r) {
            double& entry = FitState.Normal[r][c];
            entry = 0.0;
            for (std::size_t i = 1; i <= rowCount; ++i)
                entry = Store(Extended{entry} +
                              Extended{FitState.Design[i][r]} * Extended{FitState.Design[i][c]});
            entry = Store(Extended{entry} -
                          Extended{FitState.ColumnSum[r]} * Extended{FitState.ColumnSum[c]} / count);
        }
    }
    for (std::size_t r = 1; r <= Equations; ++r)
        FitState.NormalRhs[r] = FitState.Normal[r][6];
}

template <double (*Store)(long double)> void Build() {
    const std::size_t rowCount = FitState.DataCount;
    FillDesignRows<Store>(rowCount);
    FillColumnSums<Store>(rowCount);
    FillCentredSystem<Store>(rowCount);
}

} // namespace

void BuildNormalEquations() {
    ClearFpStatus();
    Build<StoreDouble>();
}

void BuildNormalEquationsUnchecked() {
    Build<StoreDoubleUnchecked>();
}

} // namespace viscofit::engine
