// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitSheet.h"

#include <algorithm>
#include <utility>

namespace viscofit::plot {

FigureSheet StackedFitPlots(const PlotInput& plot, const ResidualInput& residuals, FigureSize size,
                            const FigureOptions& options) {
    const double plotHeight = size.height * (PlotHeight / StackedPlotsSize.height);
    FigureSheet sheet{size.width, size.height, {}, std::nullopt};
    sheet.figures.push_back({{0.0, 0.0}, FitPlotFigure(plot, {size.width, plotHeight}, options)});
    sheet.figures.push_back(
        {{0.0, plotHeight}, ResidualPlotFigure(residuals, {size.width, size.height - plotHeight}, options)});
    return sheet;
}

void PlaceTableBeside(FigureSheet& sheet, TextTable table) {
    const FigurePoint at{sheet.width, 0.0};
    sheet.width += table.width;
    sheet.height = std::max(sheet.height, table.height);
    sheet.table = PlacedTable{at, std::move(table)};
}

} // namespace viscofit::plot
