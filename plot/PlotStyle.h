// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the temperatures of a plot are told apart: a colour from a palette that colour-blind
// readers can separate, a marker shape, open or filled, and a dash pattern for the curve, so
// that a greyscale print still separates them.

#include "plot/FigureParts.h"

#include <cstddef>
#include <vector>

namespace viscofit::plot {

struct SeriesStyle {
    Colour colour;
    std::size_t shape; // of MarkerShape
    bool filled;
    // Lengths of dash and gap in pixels, none for a solid line.
    std::vector<double> dashes;
};

inline constexpr std::size_t MarkerShapeCount = 6;

// The k-th temperature's style; the first 42 are all different.
SeriesStyle StyleOf(std::size_t k);

// A marker's outline, centred on the origin, about 9 pixels across: a circle of the radius
// where there are no corners, else the polygon through the corners.
struct MarkerOutline {
    double radius;
    std::vector<FigurePoint> corners;
};

MarkerOutline MarkerShape(std::size_t shape);

} // namespace viscofit::plot
