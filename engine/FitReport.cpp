// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitReport.h"

#include "report/ResultsFile.h"

#include <vector>

namespace viscofit::engine {

using namespace viscofit::base;
using namespace viscofit::report;

template <typename Rows>
bool WriteResults(FitRecordOf<Rows>& state, const ReportFormat& format, ProgramMessages& messages) {
    const FitOutputsOf<Rows>& fit = state.Fit;
    std::vector<ReportRow> rows;
    // Reserves the final size at once; the loop then moves the record's rows 1..DataCount to
    // positions 0..DataCount − 1.
    rows.reserve(state.DataCount);
    for (std::size_t row = 1; row <= state.DataCount; ++row)
        rows.push_back({state.ShearRate[row], state.Temperature[row], state.Viscosity[row],
                        fit.FittedViscosity[row], fit.DifferencePercent[row]});
    // Slopes follow the design columns: ln shear rate, its square, temperature, its square, and
    // the product of the two. Hence a2 is Slope[3], not Slope[2], and a12 comes last. Changing the
    // column order in FillDesignRows means changing this mapping.
    const ReportContent content{
        .rows = rows,
        .a0 = fit.Intercept,
        .a1 = fit.Slope[1],
        .a11 = fit.Slope[2],
        .a2 = fit.Slope[3],
        .a22 = fit.Slope[4],
        .a12 = fit.Slope[5],
    };
    return WriteReport(state.ResultFile, state.ResultFileName.View(), content, format, messages);
}

template bool WriteResults(FitStateRecord&, const ReportFormat&, ProgramMessages&);
template bool WriteResults(GrowingFitRecord&, const ReportFormat&, ProgramMessages&);

} // namespace viscofit::engine
