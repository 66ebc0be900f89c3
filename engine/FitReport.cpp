// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitReport.h"

#include "engine/FitState.h"
#include "report/ResultsFile.h"

#include <array>

namespace viscofit::engine {

using namespace viscofit::base;
using namespace viscofit::report;

bool WriteResults(ProgramMessages& messages) {
    std::array<ReportRow, MaxRows> rows;
    for (std::size_t row = 1; row <= FitState.DataCount; ++row)
        rows[row - 1] = {FitState.ShearRate[row], FitState.Temperature[row], FitState.Viscosity[row],
                         FitState.FittedViscosity[row], FitState.DifferencePercent[row]};
    const ReportContent content{
        .rows = std::span(rows).first(FitState.DataCount),
        .a0 = FitState.Intercept,
        .a1 = FitState.Slope[1],
        .a11 = FitState.Slope[2],
        .a2 = FitState.Slope[3],
        .a22 = FitState.Slope[4],
        .a12 = FitState.Slope[5],
    };
    return WriteReport(FitState.ResultFile, FitState.ResultFileName.View(), content, messages);
}

} // namespace viscofit::engine
