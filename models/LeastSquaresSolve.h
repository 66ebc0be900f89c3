// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Levenberg–Marquardt minimisation of Σ w·(ln η − ln η model)² in the solver's coordinates,
// and the covariance of its result there.

#include "fit/FitData.h"
#include "fit/FitResult.h"
#include "fit/Model.h"
#include "fit/SolverCoordinates.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace viscofit::models {

struct SolveResult {
    std::vector<long double> values; // of every parameter
    bool converged = false;
    std::size_t evaluations = 0;
};

SolveResult SolveLeastSquares(const fit::Model& model, const fit::FitData& data,
                              const fit::SolverCoordinates& coordinates, std::span<const long double> start,
                              std::size_t evaluationLimit);

// (JᵀJ)⁻¹ for the Jacobian J of the weighted residuals in the solver's coordinates at values;
// none when J is rank deficient to a relative 1e-10, that is when some combination of the
// parameters has no visible effect on the model.
std::optional<fit::Matrix> UnscaledCovariance(const fit::Model& model, const fit::FitData& data,
                                              const fit::SolverCoordinates& coordinates,
                                              std::span<const long double> values);

} // namespace viscofit::models
