// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fit window shows of one calculation, taken from the fit record when the calculation
// has written its report: later edits of the grid and later calculations, which overwrite the
// record, leave it as it was.

#include "engine/FitState.h"
#include "ui/fitwindow/FitFigures.h"

#include <string>

namespace viscofit::ui {

struct FitSnapshot {
    // The report's name as the calculation took it.
    std::string reportName;
    // The plot viscofit-batch --plot draws of the same data, titled with the report's name.
    std::string plotSvg;
    // The differences against the shear rate, to stand under the plot.
    std::string residualSvg;
    FitFigures figures;
};

// The record must hold a fit that has run through and been reported.
FitSnapshot TakeFitSnapshot(const engine::FitStateRecord& state, char decimalSeparator);

} // namespace viscofit::ui
