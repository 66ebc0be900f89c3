// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotStyle.h"

#include <array>
#include <span>

namespace viscofit::plot {

namespace {

constexpr Colour Colours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9", "#000000"};
constexpr std::size_t ColourCount = std::size(Colours);
// Constant arrays, not vectors: nothing is allocated before the program's own start.
constexpr std::array<double, 0> Solid{};
constexpr std::array<double, 2> Dash{6, 3};
constexpr std::array<double, 2> Dot{2, 2};
constexpr std::array<double, 4> DashDot{8, 3, 2, 3};
constexpr std::array<std::span<const double>, 4> Dashes = {Solid, Dash, Dot, DashDot};

} // namespace

// Colour and shape step together, so neighbours differ in both; shape and fill change with
// the round through the colours, so the first 7·6 styles are all different.
SeriesStyle StyleOf(std::size_t k) {
    const std::size_t round = k / ColourCount;
    const std::span<const double> dashes = Dashes[k % Dashes.size()];
    return {Colours[k % ColourCount], (k + round) % MarkerShapeCount, (k / 2 + round) % 2 == 0,
            std::vector<double>(dashes.begin(), dashes.end())};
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
