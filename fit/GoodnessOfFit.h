// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well a fitted model describes its data: the one computation of these figures for every
// model. The fits are of ln η, so R², the residual sum of squares and the residual standard error
// are of ln η, each row weighted; the differences in per cent are those the model's outputs show.
// Only the rows that took part in the fit count; a figure the data leave undefined is absent
// rather than a division by zero. With every weight 1 each sum takes its rows in order and comes
// out as the unweighted sum would.

#include <cstddef>
#include <optional>
#include <span>

namespace viscofit::fit {

// The level of every confidence interval.
inline constexpr long double ConfidenceLevel = 0.95L;

// What the figures are computed from, row by row.
struct RowFit {
    long double logViscosity;       // measured
    long double fittedLogViscosity; // of the model
    long double differencePercent;  // (η − η model) / η × 100
    long double weight = 1.0L;
    bool included = true;
};

struct GoodnessOfFit {
    std::size_t rows = 0;       // every row, those left out of the fit too
    std::size_t fittedRows = 0; // the rows that took part
    std::size_t fittedParameters = 0;
    std::size_t degreesOfFreedom = 0; // fittedRows − fittedParameters
    // Absent when every ln η is the same: there is no scatter to explain.
    std::optional<long double> rSquared;
    std::optional<long double> adjustedRSquared;
    long double residualSquares = 0.0L; // Σ w·(ln η − ln η model)²
    long double residualStandardError = 0.0L;
    // Of the weighted differences in per cent.
    long double rmsDifferencePercent = 0.0L;
    long double maxAbsDifferencePercent = 0.0L;
    std::size_t maxDifferenceRow = 0; // one-based among every row, the first with the largest |difference %|
    // The corrected Akaike information criterion; lower is better between models fitted to the
    // same values. Absent when the data leave too few degrees of freedom or fit exactly.
    std::optional<long double> aicc;
    long double tQuantile = 0.0L; // two-sided, at ConfidenceLevel, for degreesOfFreedom
};

// The figures of a fit of fittedParameters parameters, which has left at least one degree of
// freedom.
GoodnessOfFit MeasureGoodnessOfFit(std::span<const RowFit> rows, std::size_t fittedParameters);

// n·ln(2π·RSS/n) + n + 2k + 2k(k + 1)/(n − k − 1) for normal errors, where k counts the fitted
// parameters and the error variance; absent when n ≤ k + 1 or RSS is 0.
std::optional<long double> CorrectedAkaike(long double residualSquares, std::size_t rows,
                                           std::size_t fittedParameters);

} // namespace viscofit::fit
