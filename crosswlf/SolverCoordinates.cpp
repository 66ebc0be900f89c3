// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/SolverCoordinates.h"

#include "crosswlf/LogisticMath.h"

#include <cmath>

namespace viscofit::crosswlf {

// With d2 = 263 and a coldest point of 473 the floor is −210, so a free A2 may be negative, and A2
// = 51.6 has ln 261.6 as its coordinate.
SolverCoordinates::SolverCoordinates(long double d2, std::optional<long double> fixedA2, long double coldest)
    : d2_(d2), fixedA2_(fixedA2), a2Floor_(d2 - coldest) {}

CrossWlfParameters SolverCoordinates::ToParameters(const CoordinateVector& z) const {
    CrossWlfParameters p;
    p.n = Logistic(z[0]);
    p.tauStar = std::exp(z[1]);
    p.d1 = std::exp(z[2]);
    p.d2 = d2_;
    p.a1 = std::exp(z[3]);
    p.a2 = fixedA2_ ? *fixedA2_ : a2Floor_ + std::exp(z[4]);
    return p;
}

// Inverse of ToParameters. p must lie strictly inside the bounds: n = 0 or a free A2 on its floor
// gives an infinite coordinate.
CoordinateVector SolverCoordinates::FromParameters(const CrossWlfParameters& p) const {
    CoordinateVector z{};
    z[0] = std::log(p.n / (1.0L - p.n));
    z[1] = std::log(p.tauStar);
    z[2] = std::log(p.d1);
    z[3] = std::log(p.a1);
    if (!fixedA2_)
        z[4] = std::log(p.a2 - a2Floor_);
    return z;
}

// An exponential is its own derivative, hence the plain distances to the lower bounds; the
// logistic gives n(1 − n), 0.21 at n = 0.3. A fixed A2 keeps 0.
CoordinateVector SolverCoordinates::ParameterPerCoordinate(const CrossWlfParameters& p) const {
    CoordinateVector factors{};
    factors[0] = p.n * (1.0L - p.n);
    factors[1] = p.tauStar;
    factors[2] = p.d1;
    factors[3] = p.a1;
    if (!fixedA2_)
        factors[4] = p.a2 - a2Floor_;
    return factors;
}

// Chain rule with the factors of ParameterPerCoordinate, except that the slopes for τ* and D1 are
// already taken per logarithm and need no factor.
CoordinateVector SolverCoordinates::LogViscosityGradient(const CrossWlfParameters& p,
                                                         const DataPoint& point) const {
    const LogViscositySlopes slopes = CrossWlfLogViscositySlopes(p, point.shearRate, point.temperature);
    CoordinateVector gradient{};
    gradient[0] = slopes.n * p.n * (1.0L - p.n);
    gradient[1] = slopes.logTauStar;
    gradient[2] = slopes.logD1;
    gradient[3] = slopes.a1 * p.a1;
    if (!fixedA2_)
        gradient[4] = slopes.a2 * (p.a2 - a2Floor_);
    return gradient;
}

} // namespace viscofit::crosswlf
