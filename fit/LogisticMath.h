// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logistic function and its integral, safe over the whole extended range.

#include <cmath>

namespace viscofit::fit {

// eˣ / (1 + eˣ), without overflow.
inline long double Logistic(long double x) {
    if (x >= 0.0L)
        return 1.0L / (1.0L + std::exp(-x));
    const long double e = std::exp(x);
    return e / (1.0L + e);
}

// ln(1 + eˣ), without overflow for large x or loss of the small term for very negative x.
inline long double LogOnePlusExp(long double x) {
    return x > 0.0L ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
}

} // namespace viscofit::fit
