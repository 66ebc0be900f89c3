// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the plots show of a fit: its measured points, the model's curve and its figures, drawn in
// gf·s/cm² whatever unit the model was fitted in.

#include "fit/FitResult.h"
#include "plot/FitPlot.h"
#include "plot/ResidualPlot.h"

#include <string>

namespace viscofit::plot {

// The curves and figures of result, under name in the plot's key ("" for none).
PlotCurves FitCurves(const fit::FitResult& result, std::string name);
// The plot of result's points with its curves, unnamed, under the given title.
PlotInput FitPlotInput(const fit::FitResult& result, std::string title);
// The plot of result's differences, under the given title.
ResidualInput FitResidualInput(const fit::FitResult& result, std::string title);

} // namespace viscofit::plot
