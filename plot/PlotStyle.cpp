// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotStyle.h"

#include <array>

namespace viscofit::plot {

namespace {

constexpr Colour Colours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9", "#000000"};
constexpr std::size_t ColourCount = std::size(Colours);
const std::array<std::vector<double>, 4> Dashes = {{{}, {6, 3}, {2, 2}, {8, 3, 2, 3}}};

} // namespace

// Colour and shape step together, so neighbours differ in both; shape and fill change with
// the round through the colours, so the first 7·6 styles are all different.
SeriesStyle StyleOf(std::size_t k) {
    const std::size_t round = k / ColourCount;
    return {Colours[k % ColourCount], (k + round) % MarkerShapeCount, (k / 2 + round) % 2 == 0,
            Dashes[k % Dashes.size()]};
}

MarkerOutline MarkerShape(std::size_t shape) {
    switch (shape) {
    case 0: // circle
        return {4.5, {}};
    case 1: // square
        return {0.0, {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}};
    case 2: // triangle
        return {0.0, {{0, -5}, {4.6, 3.5}, {-4.6, 3.5}}};
    case 3: // diamond
        return {0.0, {{0, -5.2}, {5.2, 0}, {0, 5.2}, {-5.2, 0}}};
    case 4: // triangle pointing down
        return {0.0, {{0, 5}, {4.6, -3.5}, {-4.6, -3.5}}};
    default: // plus
        return {0.0,
                {{-1.6, -5},
                 {1.6, -5},
                 {1.6, -1.6},
                 {5, -1.6},
                 {5, 1.6},
                 {1.6, 1.6},
                 {1.6, 5},
                 {-1.6, 5},
                 {-1.6, 1.6},
                 {-5, 1.6},
                 {-5, -1.6},
                 {-1.6, -1.6}}};
    }
}

} // namespace viscofit::plot
