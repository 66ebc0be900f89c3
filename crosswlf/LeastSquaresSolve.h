// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Levenberg–Marquardt minimisation of Σ (ln η − ln η model)² in the solver's coordinates,
// and the covariance figures of its result.

#include "crosswlf/CrossWlfModel.h"
#include "crosswlf/DataPoints.h"
#include "crosswlf/SolverCoordinates.h"

#include <cstddef>
#include <optional>

namespace viscofit::crosswlf {

struct SolveResult {
    CrossWlfParameters parameters;
    bool converged = false;
    std::size_t evaluations = 0;
};

SolveResult SolveLeastSquares(const DataPoints& data, const SolverCoordinates& coordinates,
                              const CrossWlfParameters& start, std::size_t evaluationLimit);

// The diagonal of (JᵀJ)⁻¹ for the Jacobian J of the residuals in the solver's coordinates at p;
// none when J is rank deficient to a relative 1e-10, that is when some combination of the
// parameters has no visible effect on the model.
std::optional<CoordinateVector> InverseNormalDiagonal(const DataPoints& data,
                                                      const SolverCoordinates& coordinates,
                                                      const CrossWlfParameters& p);

} // namespace viscofit::crosswlf
