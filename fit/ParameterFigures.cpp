// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/ParameterFigures.h"

#include <cmath>

namespace viscofit::fit {

// Works only on the fitted parameters: each coordinate k writes to the parameter it stands for,
// and the entries of fixed parameters are left as they were. The estimates and result's quality
// must be set before the call.
void SetParameterFigures(const SolverCoordinates& coordinates, const Matrix& unscaled, FitResult& result) {
    using Extended = long double;
    const std::size_t count = coordinates.Count();
    const Extended variance = result.quality.residualStandardError * result.quality.residualStandardError;
    const Extended t = result.quality.tQuantile;
    std::vector<Extended> perCoordinate(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Coordinate& coordinate = coordinates[k];
        ParameterEstimate& parameter = result.parameters[coordinates.Parameter(k)];
        const Extended z = coordinate.CoordinateOf(parameter.estimate);
        const Extended coordinateError = std::sqrt(variance * unscaled[k][k]);
        perCoordinate[k] = coordinate.ValuePerCoordinate(parameter.estimate);
        parameter.standardError = std::fabs(perCoordinate[k]) * coordinateError;
        // The ends are mapped separately, so the interval need not be symmetric about the
        // estimate: z = 2, t = 2 and an error of 0.1 give Value(1.8) and Value(2.2).
        parameter.lower = coordinate.Value(z - t * coordinateError);
        parameter.upper = coordinate.Value(z + t * coordinateError);
    }
    // Rows and columns follow the coordinates, not the full parameter list. The derivatives keep
    // their signs here.
    result.covariance.assign(count, std::vector<Extended>(count));
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            result.covariance[i][j] = variance * unscaled[i][j] * perCoordinate[i] * perCoordinate[j];
}

} // namespace viscofit::fit
