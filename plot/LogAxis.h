// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/AxisMarks.h"

#include <vector>

namespace viscofit::plot {

// A logarithmic axis from a range of positive values to a run of pixels. The range is padded
// a little beyond the data so that no marker sits on the frame, and widened to the enclosing
// decades when it would otherwise show fewer than two decade ticks.
class LogAxis {
public:
    LogAxis(double smallest, double largest, double firstPixel, double lastPixel);

    double Map(double value) const;
    // The exponents k of the decades 10^k inside the axis, in ascending order.
    std::vector<int> Decades() const;
    // The values m·10^k, m = 2..9, inside the axis.
    std::vector<double> MinorTicks() const;
    // The minor ticks and the decades, labelled 10ᵏ, in pixels.
    AxisMarks Marks() const;

private:
    double lowLog_;
    double highLog_;
    double firstPixel_;
    double lastPixel_;
};

} // namespace viscofit::plot
