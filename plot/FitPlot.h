// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of one fit as a self-contained SVG document: the measured points against the
// model's curve for each temperature on log-log axes, with a legend and the fit's figures.
// The same input always gives the same bytes.

#include <optional>
#include <string>
#include <vector>

namespace viscofit::plot {

struct PlotPoint {
    double shearRate;   // 1/s
    double viscosity;   // gf·s/cm²
    double temperature; // °C
};

// ln η = a0 + a1·ln γ̇ + a11·(ln γ̇)² + a2·T + a22·T² + a12·T·ln γ̇
struct PlotModel {
    double a0, a1, a11, a2, a22, a12;
    double Viscosity(double shearRate, double temperature) const;
};

struct PlotInput {
    std::string title; // any bytes; escaped for XML
    std::vector<PlotPoint> points;
    PlotModel model;
    std::optional<double> rSquared;
    double maxAbsDifferencePercent;
};

inline constexpr double PlotHeight = 520.0;

// The input needs at least one point, and positive values; temperatures are drawn in
// ascending order.
std::string RenderFitPlot(const PlotInput& input);

} // namespace viscofit::plot
