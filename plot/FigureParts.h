// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace viscofit::plot {

// A position in pixels from the top left of a picture.
struct FigurePoint {
    double x;
    double y;
};

// The plotting area, in pixels from the top left of the picture.
struct PlotFrame {
    double left;
    double right;
    double top;
    double bottom;
};

// A colour as "#rrggbb".
using Colour = std::string_view;

} // namespace viscofit::plot
