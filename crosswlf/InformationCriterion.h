// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>

namespace viscofit::crosswlf {

// The corrected Akaike information criterion of a least-squares fit with normal errors:
// n·ln(2π·RSS/n) + n + 2k + 2k(k + 1)/(n − k − 1), where k counts the fitted parameters and the
// error variance. Lower is better between models fitted to the same values. Absent when
// n ≤ k + 1 or RSS is 0.
std::optional<long double> CorrectedAkaike(long double residualSquares, std::size_t rows,
                                           std::size_t fittedParameters);

} // namespace viscofit::crosswlf
