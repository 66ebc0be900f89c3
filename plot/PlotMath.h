// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ln, e^x and log10 of the x87 unit, not of the C library, whose last bits differ from one
// system's library to another's: a plot is drawn to the same hundredth of a pixel wherever the
// program runs.

#include "base/ExtendedMath.h"

#include <cmath>

namespace viscofit::plot {

inline double Ln(double x) {
    return static_cast<double>(base::ExtendedLn(x));
}

inline double Log10(double x) {
    return static_cast<double>(base::ExtendedLog10(x));
}

inline double Exp(double x) {
    // The x87 sequence makes NaN of an infinity, which the C library answers exactly.
    return std::isfinite(x) ? static_cast<double>(base::ExtendedExp(x)) : std::exp(x);
}

} // namespace viscofit::plot
