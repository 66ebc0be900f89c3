// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fit window shows of one calculation, taken from the fit record when the calculation
// has written its report: later edits of the grid and later calculations, which overwrite the
// record, leave it as it was.

#include "engine/FitState.h"
#include "plot/FitPlot.h"
#include "plot/ResidualPlot.h"
#include "ui/fitwindow/FitFigures.h"

#include <string>

namespace viscofit::ui {

struct FitSnapshot {
    // The report's name as the calculation took it.
    std::string reportName;
    // What the plot viscofit-batch --plot draws of the same data shows, titled with the report's name.
    plot::PlotInput plot;
    // The differences against the shear rate, to stand under the plot.
    plot::ResidualInput residuals;
    FitFigures figures;
    // That of the figures, which the plots' texts take too.
    char decimalSeparator;
};

// The record must hold a fit that has run through and been reported.
FitSnapshot TakeFitSnapshot(const engine::FitStateRecord& state, char decimalSeparator);

} // namespace viscofit::ui
