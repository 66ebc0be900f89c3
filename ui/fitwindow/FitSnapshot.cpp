// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/FitSnapshot.h"

#include "engine/FitQuality.h"
#include "plot/FitPlotInput.h"

namespace viscofit::ui {

using namespace viscofit::engine;
using namespace viscofit::plot;

FitSnapshot TakeFitSnapshot(const FitStateRecord& state, char decimalSeparator) {
    const FitQuality quality = ComputeFitQuality(state);
    std::string reportName(state.ResultFileName.View());
    std::string plot = RenderFitPlot(FitPlotInput(state, quality, reportName));
    std::string residuals =
        RenderResidualPlot(FitResidualInput(state, "Difference between measurement and model"));
    return {std::move(reportName), std::move(plot), std::move(residuals),
            FiguresOf(quality, decimalSeparator)};
}

} // namespace viscofit::ui
