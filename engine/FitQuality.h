// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well a completed fit describes its data, computed afterwards in the extended format from
// what the fit left in a FitStateRecord, which it only reads. The regression is of ln η, so
// R², the residual standard error and the coefficients' standard errors are about ln η; the
// per-cent differences are those of the report. A figure that the data leave undefined is
// absent rather than a division by zero.

#include "engine/FitState.h"

#include <array>
#include <cstddef>
#include <optional>

namespace viscofit::engine {

struct CoefficientFigures {
    double estimate = 0.0;
    // Absent when the normal equations are singular to working precision.
    std::optional<long double> standardError;
    // Absent, too, when the standard error is 0: the model fits every row exactly.
    std::optional<long double> tValue;
    // The 95 % confidence interval, estimate ∓ t quantile × standard error.
    std::optional<long double> lower;
    std::optional<long double> upper;
};

inline constexpr std::size_t CoefficientCount = 6;
// The coefficients in the report's order: A0, A1, A11, A2, A22, A12.
inline constexpr std::array<const char*, CoefficientCount> CoefficientNames = {"A0", "A1",  "A11",
                                                                               "A2", "A22", "A12"};

struct FitQuality {
    std::size_t rows = 0;
    std::size_t degreesOfFreedom = 0; // rows − 6
    // Absent when every ln η is the same: there is no scatter to explain.
    std::optional<long double> rSquared;
    std::optional<long double> adjustedRSquared;
    long double residualStandardError = 0.0L; // of ln η
    long double rmsDifferencePercent = 0.0L;
    long double maxAbsDifferencePercent = 0.0L;
    std::size_t maxDifferenceRow = 0; // the first row with the largest |difference %|
    std::array<CoefficientFigures, CoefficientCount> coefficients;
    long double tQuantile = 0.0L; // two-sided 95 % for degreesOfFreedom
    // ‖C‖₁·‖C⁻¹‖₁ of the centred 5×5 normal matrix C that the solver is given; absent with the
    // standard errors.
    std::optional<long double> conditionNumber;
};

// The figures of the fit in state, which must have run through (8 rows or more, solved). Made
// for FitStateRecord and GrowingFitRecord.
template <typename Rows> FitQuality ComputeFitQuality(const FitRecordOf<Rows>& state);

} // namespace viscofit::engine
