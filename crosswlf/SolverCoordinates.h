// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unbounded coordinates the solver moves in: logit n, ln τ*, ln D1, ln A1 and, for a free A2,
// ln(A2 + Tmin − D2), the WLF denominator at the coldest measurement. Every point of this space
// is a model inside the bounds, and a parameter that heads for a bound goes out to infinity in
// its coordinate instead of crossing it.

#include "crosswlf/CrossWlfModel.h"
#include "crosswlf/DataPoints.h"

#include <array>
#include <cstddef>
#include <optional>

namespace viscofit::crosswlf {

inline constexpr std::size_t MaxCoordinates = 5;
using CoordinateVector = std::array<long double, MaxCoordinates>;

class SolverCoordinates {
public:
    // fixedA2: absent when A2 is fitted.
    SolverCoordinates(long double d2, std::optional<long double> fixedA2, long double coldest);

    std::size_t Count() const { return fixedA2_ ? MaxCoordinates - 1 : MaxCoordinates; }
    bool A2Free() const { return !fixedA2_; }

    CrossWlfParameters ToParameters(const CoordinateVector& z) const;
    CoordinateVector FromParameters(const CrossWlfParameters& p) const;

    // d(parameter)/d(coordinate) for each coordinate, at p.
    CoordinateVector ParameterPerCoordinate(const CrossWlfParameters& p) const;

    // ∂ ln η / ∂ coordinate at one data point.
    CoordinateVector LogViscosityGradient(const CrossWlfParameters& p, const DataPoint& point) const;

    // D2 − Tmin: a free A2 stays above it.
    long double A2Floor() const { return a2Floor_; }

private:
    long double d2_;
    std::optional<long double> fixedA2_;
    long double a2Floor_;
};

} // namespace viscofit::crosswlf
