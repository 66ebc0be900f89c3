// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/Coordinate.h"

#include "fit/LogisticMath.h"

#include <cmath>

namespace viscofit::fit {

namespace {

using Extended = long double;

} // namespace

Coordinate::Coordinate(Scale scale, const Bounds& bounds) : scale_(scale) {
    std::optional<Extended> floor = bounds.floor;
    std::optional<Extended> ceiling = bounds.ceiling;
    if (scale == Scale::Logarithmic) {
        // The exponential of a line value is above 0 anyway, so a floor of 0 or less is dropped
        // rather than passed to the logarithm. On this scale a floor of 0 with a ceiling of 100
        // gives BelowCeiling, with ceiling_ = ln 100 ≈ 4.605.
        floor = floor && *floor > 0.0L ? std::optional(std::log(*floor)) : std::nullopt;
        // The logarithm is taken unconditionally, so a ceiling on this scale has to be above 0.
        ceiling = ceiling ? std::optional(std::log(*ceiling)) : std::nullopt;
    }
    // An absent bound is stored as 0, which means nothing by itself: kind_ says which of the two
    // may be read.
    floor_ = floor.value_or(0.0L);
    ceiling_ = ceiling.value_or(0.0L);
    kind_ = floor && ceiling ? Kind::Between
            : floor          ? Kind::AboveFloor
            : ceiling        ? Kind::BelowCeiling
                             : Kind::Free;
}

// The operations of each form are in the order the fit of the Cross-WLF model has always taken
// them: its reports depend on every bit.
Extended Coordinate::LineValue(Extended z) const {
    switch (kind_) {
    case Kind::Free:
        return z;
    case Kind::AboveFloor:
        return floor_ + std::exp(z);
    case Kind::BelowCeiling:
        return ceiling_ - std::exp(z);
    case Kind::Between:
        break;
    }
    // With bounds 10 and 20, z = 0 gives the midpoint 15.
    return floor_ + (ceiling_ - floor_) * Logistic(z);
}

Extended Coordinate::LineCoordinate(Extended x) const {
    switch (kind_) {
    case Kind::Free:
        return x;
    case Kind::AboveFloor:
        return std::log(x - floor_);
    case Kind::BelowCeiling:
        return std::log(ceiling_ - x);
    case Kind::Between:
        break;
    }
    // The inverse of LineValue, for x strictly between the bounds: 15 between 10 and 20 gives
    // ln(5/5) = 0, and x on a bound gives an infinity.
    return std::log((x - floor_) / (ceiling_ - x));
}

Extended Coordinate::LinePerCoordinate(Extended x) const {
    switch (kind_) {
    case Kind::Free:
        return 1.0L;
    case Kind::AboveFloor:
        return x - floor_;
    case Kind::BelowCeiling:
        // Negative, because the value falls away from the ceiling as the coordinate grows.
        return -(ceiling_ - x);
    case Kind::Between:
        break;
    }
    // Steepest midway and 0 at either bound: for 15 between 10 and 20 it is 5·5/10 = 2.5.
    return (x - floor_) * (ceiling_ - x) / (ceiling_ - floor_);
}

long double Coordinate::Value(long double z) const {
    return scale_ == Scale::Linear ? LineValue(z) : std::exp(LineValue(z));
}

long double Coordinate::CoordinateOf(long double value) const {
    return LineCoordinate(scale_ == Scale::Linear ? value : std::log(value));
}

long double Coordinate::ValuePerCoordinate(long double value) const {
    if (scale_ == Scale::Linear)
        return LinePerCoordinate(value);
    // The chain rule: dθ/dz = θ · d ln θ/dz, so the line's derivative is taken at ln θ and
    // multiplied by θ.
    return value * LinePerCoordinate(std::log(value));
}

// Unlike ValuePerCoordinate, this has no factor θ on a logarithmic scale, since modelSlope is
// already per unit of ln θ.
long double Coordinate::Slope(long double modelSlope, long double value) const {
    if (kind_ == Kind::Free)
        return modelSlope;
    const Extended x = scale_ == Scale::Linear ? value : std::log(value);
    if (kind_ == Kind::AboveFloor)
        return modelSlope * (x - floor_);
    if (kind_ == Kind::BelowCeiling)
        return -(modelSlope * (ceiling_ - x));
    // Evaluated from the left with modelSlope first; multiplying by LinePerCoordinate(x) instead
    // would group the products differently and could change the last bits.
    return modelSlope * (x - floor_) * (ceiling_ - x) / (ceiling_ - floor_);
}

} // namespace viscofit::fit
