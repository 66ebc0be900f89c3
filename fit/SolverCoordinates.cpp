// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/SolverCoordinates.h"

namespace viscofit::fit {

// Keeps its own copy of the fixed values, since ToValues needs them after the caller's span may be
// gone.
SolverCoordinates::SolverCoordinates(std::span<const Scale> scales, std::span<const Bounds> bounds,
                                     std::span<const std::optional<long double>> fixed)
    : fixed_(fixed.begin(), fixed.end()) {
    for (std::size_t j = 0; j < scales.size(); ++j) {
        if (fixed[j])
            continue;
        // Both vectors grow together, so index k means the same in each. With the second of three
        // parameters fixed, parameters_ is {0, 2} and Count() is 2.
        coordinates_.emplace_back(scales[j], bounds[j]);
        parameters_.push_back(j);
    }
}

void SolverCoordinates::ToValues(std::span<const long double> z, std::span<long double> values) const {
    // The two loops together set every entry of values, whatever it held before.
    for (std::size_t j = 0; j < fixed_.size(); ++j)
        if (fixed_[j])
            values[j] = *fixed_[j];
    for (std::size_t k = 0; k < coordinates_.size(); ++k)
        values[parameters_[k]] = coordinates_[k].Value(z[k]);
}

// Entries of fixed parameters are not read, so a different value there is lost on the way back
// through ToValues.
std::vector<long double> SolverCoordinates::CoordinatesOf(std::span<const long double> values) const {
    std::vector<long double> z(coordinates_.size());
    for (std::size_t k = 0; k < coordinates_.size(); ++k)
        z[k] = coordinates_[k].CoordinateOf(values[parameters_[k]]);
    return z;
}

void SolverCoordinates::Gradient(std::span<const long double> slopes, std::span<const long double> values,
                                 std::span<long double> gradient) const {
    for (std::size_t k = 0; k < coordinates_.size(); ++k) {
        // Slopes and values are indexed by parameter, the gradient by coordinate; slopes of fixed
        // parameters are dropped.
        const std::size_t j = parameters_[k];
        gradient[k] = coordinates_[k].Slope(slopes[j], values[j]);
    }
}

} // namespace viscofit::fit
