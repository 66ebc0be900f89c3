// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of one fit: the measured points against the model's curve for each temperature on
// log-log axes, with a legend and the fit's figures; laid out as a figure for any size and
// font, or written as a self-contained SVG document, whose bytes are the same for the same
// input.
//
// Two models can be drawn over the same points: each temperature keeps its colour and marker,
// and each model has a line pattern of its own, shown in a key beside its name and figures.

#include "plot/Figure.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace viscofit::plot {

struct PlotPoint {
    double shearRate;   // 1/s
    double viscosity;   // gf·s/cm²
    double temperature; // °C
};

// A model's viscosity (gf·s/cm²) at a shear rate (1/s) and a temperature (°C).
using ViscosityCurve = std::function<double(double shearRate, double temperature)>;

struct PlotCurves {
    // Shown in the key of its line pattern; a plot of one unnamed model has no such key.
    std::string name;
    ViscosityCurve viscosity;
    std::optional<double> rSquared;
    double maxAbsDifferencePercent;
};

// At most two models.
inline constexpr std::size_t MostPlotModels = 2;

struct PlotInput {
    std::string title; // any bytes; escaped for XML
    std::vector<PlotPoint> points;
    std::vector<PlotCurves> models; // 1 to MostPlotModels
};

inline constexpr double PlotHeight = 520.0;

// The input needs at least one point and one model, and positive values; temperatures are drawn in
// ascending order. A marker's point is the index of its point in input.points.
Figure FitPlotFigure(const PlotInput& input, FigureSize size, const FigureOptions& options);
// The figure at PlotWidth by PlotHeight with the default options, as an SVG document.
std::string RenderFitPlot(const PlotInput& input);

} // namespace viscofit::plot
