// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitQuality.h"
#include "engine/FitState.h"
#include "plot/FitPlot.h"
#include "plot/ResidualPlot.h"

#include <string>

namespace viscofit::plot {

// What the plot of the completed fit in state shows, under the given title. Made for the
// window's record and a growing one.
template <typename Rows>
PlotInput FitPlotInput(const engine::FitRecordOf<Rows>& state, const engine::FitQuality& quality,
                       std::string title);
// What the plot of the differences of the completed fit in state shows, under the given title.
ResidualInput FitResidualInput(const engine::FitStateRecord& state, std::string title);

} // namespace viscofit::plot
