// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotStyle.h"

namespace viscofit::plot {

namespace {

constexpr const char* Colours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                   "#E69F00", "#56B4E9", "#000000"};
constexpr std::size_t ColourCount = std::size(Colours);
constexpr const char* Dashes[] = {"", "6 3", "2 2", "8 3 2 3"};

constexpr const char* Shapes[MarkerShapeCount] = {
    "M4.5,0A4.5,4.5 0 1,1 -4.5,0A4.5,4.5 0 1,1 4.5,0Z",     // circle
    "M-4,-4H4V4H-4Z",                                       // square
    "M0,-5L4.6,3.5H-4.6Z",                                  // triangle
    "M0,-5.2L5.2,0L0,5.2L-5.2,0Z",                          // diamond
    "M0,5L4.6,-3.5H-4.6Z",                                  // triangle pointing down
    "M-1.6,-5H1.6V-1.6H5V1.6H1.6V5H-1.6V1.6H-5V-1.6H-1.6Z", // plus
};

} // namespace

// Colour and shape step together, so neighbours differ in both; shape and fill change with
// the round through the colours, so the first 7·6 styles are all different.
SeriesStyle StyleOf(std::size_t k) {
    const std::size_t round = k / ColourCount;
    return {Colours[k % ColourCount], (k + round) % MarkerShapeCount, (k / 2 + round) % 2 == 0,
            Dashes[k % std::size(Dashes)]};
}

std::string MarkerShapePath(std::size_t shape) {
    return Shapes[shape];
}

} // namespace viscofit::plot
