// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The space the solver moves in: one Coordinate for each parameter that is not held fixed, in the
// parameters' order. Every point of it is a model with every parameter inside its bounds.

#include "fit/Coordinate.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace viscofit::fit {

class SolverCoordinates {
public:
    // scales, bounds and fixed have an entry for each parameter; fixed holds the value of each that
    // is held fixed.
    SolverCoordinates(std::span<const Scale> scales, std::span<const Bounds> bounds,
                      std::span<const std::optional<long double>> fixed);

    std::size_t Count() const { return coordinates_.size(); }
    const Coordinate& operator[](std::size_t k) const { return coordinates_[k]; }
    // The parameter of coordinate k.
    std::size_t Parameter(std::size_t k) const { return parameters_[k]; }

    // The values of every parameter at the point z.
    void ToValues(std::span<const long double> z, std::span<long double> values) const;
    std::vector<long double> CoordinatesOf(std::span<const long double> values) const;
    // ∂ ln η/∂z at values, from the model's slopes there.
    void Gradient(std::span<const long double> slopes, std::span<const long double> values,
                  std::span<long double> gradient) const;

private:
    std::vector<Coordinate> coordinates_;
    std::vector<std::size_t> parameters_;
    std::vector<std::optional<long double>> fixed_;
};

} // namespace viscofit::fit
