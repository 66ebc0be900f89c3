// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/GoodnessOfFit.h"

#include "fit/StudentT.h"

#include <cmath>
#include <numbers>

namespace viscofit::fit {

namespace {

using Extended = long double;

} // namespace

std::optional<long double> CorrectedAkaike(long double residualSquares, std::size_t rows,
                                           std::size_t fittedParameters) {
    // One more than the fitted parameters, for the error variance: six coefficients give k = 7, so
    // at least 9 rows are needed.
    const std::size_t k = fittedParameters + 1;
    // The row test keeps n − k − 1 above 0 in the last term below, and the negated comparison
    // turns away a NaN as well as 0.
    if (rows <= k + 1 || !(residualSquares > 0.0L))
        return std::nullopt;
    const auto n = static_cast<Extended>(rows);
    const auto kk = static_cast<Extended>(k);
    const Extended logLikelihoodTerm =
        n * std::log(2.0L * std::numbers::pi_v<Extended> * residualSquares / n) + n;
    // The last term is the small-sample correction: for 10 rows and k = 7 it is 2·7·8/2 = 56, and
    // it shrinks as rows are added.
    return logLikelihoodTerm + 2.0L * kk + 2.0L * kk * (kk + 1.0L) / (n - kk - 1.0L);
}

GoodnessOfFit MeasureGoodnessOfFit(std::span<const RowFit> rows, std::size_t fittedParameters) {
    GoodnessOfFit q;
    q.rows = rows.size();
    q.fittedParameters = fittedParameters;
    Extended weights = 0.0L;
    Extended meanLog = 0.0L;
    for (const RowFit& row : rows) {
        if (!row.included)
            continue;
        ++q.fittedRows;
        weights += row.weight;
        meanLog += row.weight * row.logViscosity;
    }
    meanLog /= weights;
    // Both counts are unsigned, so fewer fitted rows than parameters would wrap round to a huge
    // number instead of going negative.
    q.degreesOfFreedom = q.fittedRows - fittedParameters;

    Extended residualSquares = 0.0L;
    Extended totalSquares = 0.0L;
    Extended percentSquares = 0.0L;
    // Goes by index because maxDifferenceRow counts the rows left out too: if row 1 is left out,
    // the first fitted row is still row 2.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowFit& row = rows[i];
        if (!row.included)
            continue;
        const Extended residual = row.logViscosity - row.fittedLogViscosity;
        const Extended deviation = row.logViscosity - meanLog;
        residualSquares += row.weight * (residual * residual);
        totalSquares += row.weight * (deviation * deviation);
        const Extended percent = row.differencePercent;
        percentSquares += row.weight * (percent * percent);
        // Row 0 means none taken yet, so the first fitted row is recorded even if its difference
        // is 0. The strict comparison keeps the earlier row on a tie.
        if (q.maxDifferenceRow == 0 || std::fabs(percent) > q.maxAbsDifferencePercent) {
            q.maxAbsDifferencePercent = std::fabs(percent);
            q.maxDifferenceRow = i + 1;
        }
    }
    const auto dof = static_cast<Extended>(q.degreesOfFreedom);
    q.residualSquares = residualSquares;
    q.residualStandardError = std::sqrt(residualSquares / dof);
    q.rmsDifferencePercent = std::sqrt(percentSquares / weights);
    if (totalSquares > 0.0L) {
        q.rSquared = 1.0L - residualSquares / totalSquares;
        // Each sum is divided by its own degrees of freedom. With 10 rows, 6 parameters and sums
        // 0.04 and 1, R² is 0.96 and the adjusted figure is 1 − (0.04/4)/(1/9) = 0.91.
        q.adjustedRSquared =
            1.0L - (residualSquares / dof) / (totalSquares / static_cast<Extended>(q.fittedRows - 1));
    }
    q.aicc = CorrectedAkaike(residualSquares, q.fittedRows, fittedParameters);
    q.tQuantile = StudentTTwoSidedQuantile(ConfidenceLevel, static_cast<unsigned>(q.degreesOfFreedom));
    return q;
}

} // namespace viscofit::fit
