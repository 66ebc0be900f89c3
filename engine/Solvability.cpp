// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Solvability.h"

#include "engine/CentredDesign.h"
#include "engine/PositiveDefinite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace viscofit::engine {

namespace {

template <typename Values> std::size_t DifferentValues(const Values& values, std::size_t rows) {
    std::vector<double> sorted(rows);
    for (std::size_t i = 1; i <= rows; ++i)
        sorted[i - 1] = values[i];
    std::sort(sorted.begin(), sorted.end());
    return static_cast<std::size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

} // namespace

template <typename Rows> Solvability CheckDifferentValues(const FitRecordOf<Rows>& state) {
    if (const std::size_t found = DifferentValues(state.Temperature, state.DataCount);
        found < MinimumDifferentValues)
        return {.reason = UnsolvableReason::TooFewTemperatures, .differentValues = found};
    if (const std::size_t found = DifferentValues(state.ShearRate, state.DataCount);
        found < MinimumDifferentValues)
        return {.reason = UnsolvableReason::TooFewShearRates, .differentValues = found};
    return {};
}

template <typename Rows> Solvability CheckNormalMatrix(const FitRecordOf<Rows>& state) {
    const std::optional<long double> condition = ScaledConditionNumber(state);
    if (condition && *condition <= LargestSolvableCondition)
        return {};
    return {.reason = UnsolvableReason::SingularNormalMatrix, .conditionNumber = condition};
}

template <typename Rows> std::optional<long double> ScaledConditionNumber(const FitRecordOf<Rows>& state) {
    const CentredDesign centred = CentreDesign(state, state.DataCount);
    const auto factor = PositiveDefiniteFactor::Factor(centred.cross);
    if (!factor)
        return std::nullopt;
    const PositiveDefiniteFactor::Matrix inverse = factor->Inverse();
    PositiveDefiniteFactor::Matrix scaled{};
    PositiveDefiniteFactor::Matrix scaledInverse{};
    for (std::size_t i = 0; i < PositiveDefiniteFactor::Order; ++i) {
        for (std::size_t j = 0; j < PositiveDefiniteFactor::Order; ++j) {
            const long double diagonals = std::sqrt(centred.cross[i][i] * centred.cross[j][j]);
            scaled[i][j] = centred.cross[i][j] / diagonals;
            scaledInverse[i][j] = inverse[i][j] * diagonals;
        }
    }
    return OneNorm(scaled) * OneNorm(scaledInverse);
}

template Solvability CheckDifferentValues(const FitStateRecord&);
template Solvability CheckDifferentValues(const GrowingFitRecord&);
template Solvability CheckNormalMatrix(const FitStateRecord&);
template Solvability CheckNormalMatrix(const GrowingFitRecord&);
template std::optional<long double> ScaledConditionNumber(const FitStateRecord&);
template std::optional<long double> ScaledConditionNumber(const GrowingFitRecord&);

} // namespace viscofit::engine
