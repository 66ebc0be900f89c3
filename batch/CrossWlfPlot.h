// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF curves in the plot of an input: beside the second-order ones with both models,
// instead of them with the Cross-WLF model alone; either way named in the plot's key.

#include "batch/BatchOptions.h"
#include "fit/FitResult.h"
#include "plot/FitPlot.h"

namespace viscofit::batch {

// input holds the second-order model's curves and figures.
void DrawCrossWlf(plot::PlotInput& input, const fit::FitResult& fit, ModelChoice model);

} // namespace viscofit::batch
