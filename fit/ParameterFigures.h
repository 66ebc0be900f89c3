// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fit/FitResult.h"
#include "fit/SolverCoordinates.h"

namespace viscofit::fit {

// The standard errors, intervals and covariance of result's fitted parameters, from the scaled
// inverse (JᵀJ)⁻¹ of the Jacobian of the residuals in the solver's coordinates at the estimates,
// and from result's quality: the standard error of coordinate k is s·√U[k][k], which maps to the
// parameter's by dθ/dz, and the interval z ∓ t·(that) maps back through the coordinate.
void SetParameterFigures(const SolverCoordinates& coordinates, const Matrix& unscaledCovariance,
                         FitResult& result);

} // namespace viscofit::fit
