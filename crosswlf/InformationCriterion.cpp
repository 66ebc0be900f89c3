// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/InformationCriterion.h"

#include <cmath>
#include <numbers>

namespace viscofit::crosswlf {

// Scores a least-squares fit by its corrected Akaike criterion, or gives nothing when the formula
// has no finite value.
std::optional<long double> CorrectedAkaike(long double residualSquares, std::size_t rows,
                                           std::size_t fittedParameters) {
    // The residual variance is estimated too and counts as a parameter.
    const std::size_t k = fittedParameters + 1;
    // Keeps n − k − 1 positive: four fitted parameters make k = 5, so at least 7 rows are needed.
    // An exact fit would take the logarithm of 0.
    if (rows <= k + 1 || !(residualSquares > 0.0L))
        return std::nullopt;
    const auto n = static_cast<long double>(rows);
    const auto kk = static_cast<long double>(k);
    // Minus twice the maximised Gaussian log-likelihood, with residualSquares / n as the variance.
    const long double logLikelihoodTerm =
        n * std::log(2.0L * std::numbers::pi_v<long double> * residualSquares / n) + n;
    return logLikelihoodTerm + 2.0L * kk + 2.0L * kk * (kk + 1.0L) / (n - kk - 1.0L);
}

} // namespace viscofit::crosswlf
