// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the differences of one fit, drawn to stand under the fit's plot: the difference
// in per cent of every row against its shear rate, on a shear-rate axis at the same x as there
// at the same width, in the markers of that plot's legend, around a line at zero. A pattern in
// it, rather than a scatter, says that the model misses a trend of the data. Laid out as a
// figure for any size and font, or written as a self-contained SVG document, whose bytes are
// the same for the same input.

#include "plot/Figure.h"

#include <string>
#include <vector>

namespace viscofit::plot {

struct ResidualPoint {
    double shearRate;         // 1/s
    double differencePercent; // (measured − model) / measured · 100, as in the report
    double temperature;       // °C
};

struct ResidualInput {
    std::string title; // any bytes; escaped for XML
    std::vector<ResidualPoint> points;
};

inline constexpr double ResidualPlotHeight = 300.0;

// The input needs at least one point, with positive shear rates. A marker's point is the index
// of its point in input.points.
Figure ResidualPlotFigure(const ResidualInput& input, FigureSize size, const FigureOptions& options);
// The figure at PlotWidth by ResidualPlotHeight with the default options, as an SVG document.
std::string RenderResidualPlot(const ResidualInput& input);

} // namespace viscofit::plot
