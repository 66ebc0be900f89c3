// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/StudentT.h"

#include <cmath>
#include <numbers>

namespace viscofit::fit {

namespace {

using Extended = long double;

// P(|T| < t) by the finite series in θ = atan(t/√ν) that integer degrees of freedom allow.
Extended TwoSidedProbability(Extended t, unsigned degreesOfFreedom) {
    const Extended theta = std::atan(t / std::sqrt(static_cast<Extended>(degreesOfFreedom)));
    const Extended sine = std::sin(theta);
    const Extended cosine = std::cos(theta);
    const Extended cosineSquared = cosine * cosine;
    Extended term = 1.0L;
    Extended series = 1.0L;
    if (degreesOfFreedom % 2 == 0) {
        for (unsigned k = 1; 2 * k < degreesOfFreedom; ++k) {
            term *= static_cast<Extended>(2 * k - 1) / static_cast<Extended>(2 * k) * cosineSquared;
            series += term;
        }
        return sine * series;
    }
    if (degreesOfFreedom == 1)
        return 2.0L * theta / std::numbers::pi_v<Extended>;
    for (unsigned k = 1; 2 * k + 1 < degreesOfFreedom; ++k) {
        term *= static_cast<Extended>(2 * k) / static_cast<Extended>(2 * k + 1) * cosineSquared;
        series += term;
    }
    return 2.0L / std::numbers::pi_v<Extended> * (theta + sine * cosine * series);
}

} // namespace

// Bisection: the probability rises steadily with t, and halving until the bounds meet gives
// the last bit without a density or a starting guess.
long double StudentTTwoSidedQuantile(long double coverage, unsigned degreesOfFreedom) {
    Extended low = 0.0L;
    Extended high = 1.0L;
    while (TwoSidedProbability(high, degreesOfFreedom) < coverage)
        high *= 2.0L;
    for (;;) {
        const Extended middle = low + (high - low) / 2.0L;
        if (middle <= low || middle >= high)
            return middle;
        (TwoSidedProbability(middle, degreesOfFreedom) < coverage ? low : high) = middle;
    }
}

} // namespace viscofit::fit
