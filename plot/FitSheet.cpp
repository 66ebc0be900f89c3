// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitSheet.h"

#include "plot/PlotLayout.h"

#include <algorithm>
#include <utility>

namespace viscofit::plot {

FigureSheet StackedFitPlots(const PlotInput& plot, const ResidualInput& residuals, FigureSize size,
                            const FigureOptions& options) {
    // The frames share what the texts around them leave of the height as at the plots' own
    // size, so that a low sheet does not squash the lower frame to nothing.
    const double fitFrame = FrameHeight(PlotHeight, {});
    const double residualFrame = FrameHeight(ResidualPlotHeight, {});
    const double frames = size.height - 2 * PictureHeight(0.0, options);
    const double plotHeight = PictureHeight(frames * fitFrame / (fitFrame + residualFrame), options);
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
