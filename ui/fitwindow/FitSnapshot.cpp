// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/FitSnapshot.h"

#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"

namespace viscofit::ui {

using namespace viscofit::engine;
using namespace viscofit::plot;

// Works the fit out of the record once and derives the plot, the residuals and the figures from
// that one result, so that they agree with each other.
FitSnapshot TakeFitSnapshot(const FitStateRecord& state, char decimalSeparator) {
    const SecondOrderFit fit = SecondOrderResult(state);
    std::string reportName(state.ResultFileName.View());
    PlotInput plot = FitPlotInput(fit.result, reportName);
    ResidualInput residuals = FitResidualInput(fit.result, "Difference between measurement and model");
    // The name is moved only here, after the plot's input was made from it.
    return {std::move(reportName), std::move(plot), std::move(residuals), FiguresOf(fit, decimalSeparator),
            decimalSeparator};
}

} // namespace viscofit::ui
