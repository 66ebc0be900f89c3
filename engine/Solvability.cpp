// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Solvability.h"

#include "engine/CentredDesign.h"
#include "engine/PositiveDefinite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace viscofit::engine {

namespace {

// How many different values rows 1..rows hold, counted up to MinimumDifferentValues: past
// that the count is not reported, and the first few rows nearly always reach it.
template <typename Values> std::size_t DifferentValuesUpToMinimum(const Values& values, std::size_t rows) {
    // Starts as all zeros, so the search below stops at begin() + found; otherwise a genuine 0
    // would look as if it had been seen already.
    std::array<double, MinimumDifferentValues> seen{};
    std::size_t found = 0;
    // Rows count from 1. Stopping at the minimum also keeps seen[found++] inside the array.
    for (std::size_t i = 1; i <= rows && found < MinimumDifferentValues; ++i) {
        const double value = values[i];
        // Values are compared exactly, so 150 and 150.1 are two. For 0, 0, 20 the first 0 is
        // stored because the searched range is empty, the second is found, 20 is stored, and the
        // count is 2.
        if (std::find(seen.begin(), seen.begin() + found, value) == seen.begin() + found)
            seen[found++] = value;
    }
    return found;
}

} // namespace

template <typename Rows> Solvability CheckDifferentValues(const FitRecordOf<Rows>& state) {
    // Temperatures are judged first, so a data set short of both kinds is reported for its
    // temperatures only.
    if (const std::size_t found = DifferentValuesUpToMinimum(state.Temperature, state.DataCount);
        found < MinimumDifferentValues)
        return {.reason = UnsolvableReason::TooFewTemperatures, .differentValues = found};
    if (const std::size_t found = DifferentValuesUpToMinimum(state.ShearRate, state.DataCount);
        found < MinimumDifferentValues)
        return {.reason = UnsolvableReason::TooFewShearRates, .differentValues = found};
    return {};
}

template <typename Rows> Solvability CheckNormalMatrix(const FitRecordOf<Rows>& state) {
    const std::optional<long double> condition = ScaledConditionNumber(state);
    // An absent condition number and one above the limit are refused for the same reason; the
    // caller tells them apart by whether conditionNumber holds a value. A number equal to the
    // limit still passes, and a NaN fails the comparison and is refused.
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
    // The centred matrix is symmetric, and so is each product of two diagonals: the root and the
    // quotient of a pair serve both its entries.
    for (std::size_t i = 0; i < PositiveDefiniteFactor::Order; ++i) {
        for (std::size_t j = i; j < PositiveDefiniteFactor::Order; ++j) {
            // Scaling C to S·C·S divides entry (i, j) by this root, and its inverse S⁻¹·C⁻¹·S⁻¹ is
            // multiplied by the same root. With diagonals 4 and 9 the root is 6: an entry 3 of C
            // becomes 0.5, and an entry 0.1 of the inverse becomes 0.6. Factoring has succeeded by
            // now, so the diagonals are above 0.
            const long double diagonals = std::sqrt(centred.cross[i][i] * centred.cross[j][j]);
            scaled[i][j] = centred.cross[i][j] / diagonals;
            scaled[j][i] = scaled[i][j];
            scaledInverse[i][j] = inverse[i][j] * diagonals;
            // Taken from the inverse's own entry rather than mirrored like scaled[j][i], so
            // nothing here relies on the computed inverse being symmetric to the last bit.
            scaledInverse[j][i] = inverse[j][i] * diagonals;
        }
    }
    return OneNorm(scaled) * OneNorm(scaledInverse);
}

// The template bodies are in this source file, so a further record type needs its own
// instantiations here before other sources can link against them.
template Solvability CheckDifferentValues(const FitStateRecord&);
template Solvability CheckDifferentValues(const GrowingFitRecord&);
template Solvability CheckNormalMatrix(const FitStateRecord&);
template Solvability CheckNormalMatrix(const GrowingFitRecord&);
template std::optional<long double> ScaledConditionNumber(const FitStateRecord&);
template std::optional<long double> ScaledConditionNumber(const GrowingFitRecord&);

} // namespace viscofit::engine
