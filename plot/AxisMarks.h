// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace viscofit::plot {

struct AxisTick {
    double at; // pixel
    std::string label;
};

// The grid lines and ticks of one axis, in pixels: the minor ones short and faint, the major
// ones labelled.
struct AxisMarks {
    std::vector<double> minor;
    std::vector<AxisTick> major;
};

} // namespace viscofit::plot
