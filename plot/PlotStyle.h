// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the temperatures of a plot are told apart: a colour from a palette that colour-blind
// readers can separate, a marker shape, open or filled, and a dash pattern for the curve, so
// that a greyscale print still separates them.

#include <cstddef>
#include <string>

namespace viscofit::plot {

struct SeriesStyle {
    const char* colour;
    std::size_t shape; // index of MarkerShapePath
    bool filled;
    const char* dashes; // SVG stroke-dasharray, "" for a solid line
};

inline constexpr std::size_t MarkerShapeCount = 6;

// The k-th temperature's style; the first 42 are all different.
SeriesStyle StyleOf(std::size_t k);

// The outline of marker shape k, centred on the origin, about 9 pixels across.
std::string MarkerShapePath(std::size_t shape);

} // namespace viscofit::plot
