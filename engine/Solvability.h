// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a data set can pin down the model's six coefficients at all. The model is quadratic in
// T and in ln γ̇, so each needs at least three different values, which is seen before the fit.
// Beyond that the rows may still lie so close to a curve of the model's terms that the centred
// normal matrix is singular to working precision; the solver then returns coefficients of any
// size without a fault, so this is judged on the design matrix the fit has filled.
//
// Singular to working precision, as LAPACK's expert drivers decide it: the reciprocal condition
// number is below the machine epsilon of the doubles the solver stores the matrix in, 2⁻⁵³, so
// that rounding the matrix to doubles alone can make it singular. The condition number is taken
// of the matrix scaled to a unit diagonal: scaling a column changes nothing in the elimination
// but the size of its numbers, so only the scaled matrix says how many digits the solver loses,
// whereas the unscaled one also counts how much larger T² is than ln γ̇. It is computed in the
// extended format from a Cholesky factorisation; a matrix that is not positive definite there is
// singular outright.

#include "engine/FitState.h"

#include <cstddef>
#include <optional>

namespace viscofit::engine {

enum class UnsolvableReason { None, TooFewTemperatures, TooFewShearRates, SingularNormalMatrix };

struct Solvability {
    UnsolvableReason reason = UnsolvableReason::None;
    // TooFewTemperatures, TooFewShearRates: how many different values there are.
    std::size_t differentValues = 0;
    // SingularNormalMatrix: the scaled condition number, absent when the matrix is not positive
    // definite.
    std::optional<long double> conditionNumber{};

    explicit operator bool() const { return reason == UnsolvableReason::None; }
};

inline constexpr std::size_t MinimumDifferentValues = 3;
inline constexpr long double LargestSolvableCondition = 0x1p53L;

// Of the values the calculation command has stored in rows 1..DataCount. Each is made for
// FitStateRecord and GrowingFitRecord.
template <typename Rows> Solvability CheckDifferentValues(const FitRecordOf<Rows>& state);
// Of the design matrix that the fit has filled.
template <typename Rows> Solvability CheckNormalMatrix(const FitRecordOf<Rows>& state);

// ‖S·C·S‖₁·‖(S·C·S)⁻¹‖₁ for the centred normal matrix C of the filled design matrix and
// S = diag(1/√Cᵢᵢ); absent when C is not positive definite in the extended format.
template <typename Rows> std::optional<long double> ScaledConditionNumber(const FitRecordOf<Rows>& state);

} // namespace viscofit::engine
