// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfPlot.h"

#include "plot/FitPlotInput.h"

namespace viscofit::batch {

// Puts the Cross-WLF curves into a plot, either as its only model or after the existing ones. In
// the second case input.models must not be empty, as its first entry is renamed.
void DrawCrossWlf(plot::PlotInput& input, const fit::FitResult& fit, ModelChoice model) {
    if (model == ModelChoice::CrossWlf) {
        input.models = {plot::FitCurves(fit, fit.model)};
        return;
    }
    input.models.front().name = "second-order";
    input.models.push_back(plot::FitCurves(fit, fit.model));
}

} // namespace viscofit::batch
