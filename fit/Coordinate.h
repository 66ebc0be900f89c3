// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unbounded coordinate in which the solver moves a parameter. Every coordinate maps to a value
// inside the parameter's bounds, so that no trial step ever leaves them and nothing is clipped: a
// parameter that heads for a bound goes out to infinity in its coordinate instead.
//
//     no bound          θ = z
//     a floor f         θ = f + e^z           (the logarithm of the distance from the floor)
//     a ceiling c       θ = c − e^z
//     both              θ = f + (c − f)·logistic(z)
//
// A parameter on a logarithmic scale (a zero-shear viscosity, a stress or a time: one that
// scales the model) takes its coordinate the same way for ln θ, with the bounds in logarithms;
// its natural floor 0 is no bound there, so that θ = e^z. A model gives such a parameter's slope
// per unit of ln θ.

#include <optional>

namespace viscofit::fit {

enum class Scale { Linear, Logarithmic };

struct Bounds {
    std::optional<long double> floor;   // the parameter stays above
    std::optional<long double> ceiling; // and below
};

class Coordinate {
public:
    Coordinate(Scale scale, const Bounds& bounds);

    long double Value(long double z) const;
    long double CoordinateOf(long double value) const;
    // dθ/dz at the value θ.
    long double ValuePerCoordinate(long double value) const;
    // ∂ ln η/∂z from the model's slope at the value θ (per ln θ on a logarithmic scale).
    long double Slope(long double modelSlope, long double value) const;

private:
    enum class Kind { Free, AboveFloor, BelowCeiling, Between };

    // The same on the line the coordinate maps to: θ, or ln θ on a logarithmic scale.
    long double LineValue(long double z) const;
    long double LineCoordinate(long double x) const;
    long double LinePerCoordinate(long double x) const;

    Scale scale_;
    Kind kind_ = Kind::Free;
    long double floor_ = 0.0L;
    long double ceiling_ = 0.0L;
};

} // namespace viscofit::fit
