// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitQuality.h"

#include "engine/CentredDesign.h"
#include "engine/PositiveDefinite.h"
#include "engine/StudentT.h"

#include <cmath>

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;
using Vector = PositiveDefiniteFactor::Vector;
// Figures and factor vectors count from 0, the record's slopes and design columns from 1:
// figures[0] is the intercept, figures[r] holds Slope[r] for r = 1..5, and element r of a factor
// vector belongs to slope r + 1.
constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;

// Evaluates the fitted ln η again in extended precision from the stored coefficients. FittedLog is
// rounded to double, and that rounding would enter the residuals if it were used here.
template <typename Rows> Extended ModelLog(const FitRecordOf<Rows>& state, std::size_t row) {
    Extended sum = state.Fit.Intercept;
    for (std::size_t r = 1; r <= Slopes; ++r)
        sum += Extended{state.Fit.Slope[r]} * Extended{state.Fit.Design[row][r]};
    return sum;
}

// Takes two passes because the deviations need the finished mean. Reads rows and degreesOfFreedom,
// so both must be set before the call.
template <typename Rows> void SetScatterFigures(const FitRecordOf<Rows>& state, FitQuality& quality) {
    const std::size_t n = quality.rows;
    Extended meanLog = 0.0L;
    for (std::size_t i = 1; i <= n; ++i)
        meanLog += state.Fit.Design[i][6];
    meanLog /= static_cast<Extended>(n);
    Extended residualSquares = 0.0L;
    Extended totalSquares = 0.0L;
    for (std::size_t i = 1; i <= n; ++i) {
        const Extended residual = state.Fit.Design[i][6] - ModelLog(state, i);
        const Extended deviation = state.Fit.Design[i][6] - meanLog;
        residualSquares += residual * residual;
        totalSquares += deviation * deviation;
    }
    const auto dof = static_cast<Extended>(quality.degreesOfFreedom);
    quality.residualStandardError = std::sqrt(residualSquares / dof);
    // With no scatter about the mean both R² figures stay absent, as each divides by totalSquares.
    if (totalSquares > 0.0L) {
        quality.rSquared = 1.0L - residualSquares / totalSquares;
        // For n = 8, dof = 2, residualSquares = 1 and totalSquares = 10, R² is 0.9 but the
        // adjusted figure is 1 − 0.5/(10/7) = 0.65.
        quality.adjustedRSquared =
            1.0L - (residualSquares / dof) / (totalSquares / static_cast<Extended>(n - 1));
    }
}

template <typename Rows> void SetDifferenceFigures(const FitRecordOf<Rows>& state, FitQuality& quality) {
    Extended squares = 0.0L;
    for (std::size_t i = 1; i <= quality.rows; ++i) {
        const Extended percent = state.Fit.DifferencePercent[i];
        squares += percent * percent;
        // The strict comparison keeps the earlier row on a tie: −3 in row 1 and 3 in row 2 give
        // row 1. The test for row 0 takes the first row even when its difference is 0, so a row is
        // named for a perfect fit too.
        if (std::fabs(percent) > quality.maxAbsDifferencePercent || quality.maxDifferenceRow == 0) {
            quality.maxAbsDifferencePercent = std::fabs(percent);
            quality.maxDifferenceRow = i;
        }
    }
    quality.rmsDifferencePercent = std::sqrt(squares / static_cast<Extended>(quality.rows));
}

// Var(A0) = s²·(1/n + x̄ᵀC⁻¹x̄): A0 = mean ln η − Σ slope·mean, and the mean of ln η is
// uncorrelated with the slopes of the centred system.
template <typename Rows> void SetCoefficientFigures(const FitRecordOf<Rows>& state, FitQuality& quality) {
    auto& figures = quality.coefficients;
    figures[0].estimate = state.Fit.Intercept;
    for (std::size_t r = 1; r <= Slopes; ++r)
        figures[r].estimate = state.Fit.Slope[r];

    const CentredDesign centred = CentreDesign(state, quality.rows);
    const auto factor = PositiveDefiniteFactor::Factor(centred.cross);
    // The estimates are already set and remain; the standard errors, t values, intervals and
    // condition number stay absent.
    if (!factor)
        return;
    const PositiveDefiniteFactor::Matrix inverse = factor->Inverse();
    quality.conditionNumber = OneNorm(centred.cross) * OneNorm(inverse);

    const Extended variance = quality.residualStandardError * quality.residualStandardError;
    figures[0].standardError = std::sqrt(
        variance * (1.0L / static_cast<Extended>(quality.rows) + factor->InverseQuadraticForm(centred.mean)));
    for (std::size_t r = 0; r < Slopes; ++r) {
        // The quadratic form of a unit vector picks out one diagonal element of C⁻¹, which times
        // s² is the variance of that slope.
        Vector unit{};
        unit[r] = 1.0L;
        figures[r + 1].standardError = std::sqrt(variance * factor->InverseQuadraticForm(unit));
    }

    for (CoefficientFigures& coefficient : figures) {
        const Extended error = *coefficient.standardError;
        // An error of 0 leaves the t value absent, while the interval below shrinks to the
        // estimate itself.
        if (error > 0.0L)
            coefficient.tValue = coefficient.estimate / error;
        coefficient.lower = coefficient.estimate - quality.tQuantile * error;
        coefficient.upper = coefficient.estimate + quality.tQuantile * error;
    }
}

} // namespace

template <typename Rows> FitQuality ComputeFitQuality(const FitRecordOf<Rows>& state) {
    FitQuality quality;
    quality.rows = state.DataCount;
    // The subtraction is unsigned and relies on the caller's minimum of 8 rows, which gives 2.
    quality.degreesOfFreedom = quality.rows - CoefficientCount;
    quality.tQuantile = StudentTTwoSidedQuantile(0.95L, static_cast<unsigned>(quality.degreesOfFreedom));
    // Must come before SetCoefficientFigures, which scales its variances by the
    // residualStandardError found here.
    SetScatterFigures(state, quality);
    SetDifferenceFigures(state, quality);
    SetCoefficientFigures(state, quality);
    return quality;
}

template FitQuality ComputeFitQuality(const FitStateRecord&);
template FitQuality ComputeFitQuality(const GrowingFitRecord&);

} // namespace viscofit::engine
