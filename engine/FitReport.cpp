// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitReport.h"

#include "engine/FitState.h"
#include "report/ResultsFile.h"

#include <array>

namespace viscofit::engine {

using namespace viscofit::base;
using namespace viscofit::report;

bool WriteResults(FitStateRecord& state, const ReportFormat& format, ProgramMessages& messages) {
    const FitOutputs& fit = state.Fit;
    std::array<ReportRow, MaxRows> rows;
    for (std::size_t row = 1; row <= state.DataCount; ++row)
        rows[row - 1] = {state.ShearRate[row], state.Temperature[row], state.Viscosity[row],
                         fit.FittedViscosity[row], fit.DifferencePercent[row]};
    const ReportContent content{
        .rows = std::span(rows).first(state.DataCount),
        .a0 = fit.Intercept,
        .a1 = fit.Slope[1],
        .a11 = fit.Slope[2],
        .a2 = fit.Slope[3],
        .a22 = fit.Slope[4],
        .a12 = fit.Slope[5],
    };
    return WriteReport(state.ResultFile, state.ResultFileName.View(), content, format, messages);
}

} // namespace viscofit::engine
