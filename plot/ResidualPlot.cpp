// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/ResidualPlot.h"

#include "plot/LinearAxis.h"
#include "plot/LogAxis.h"
#include "plot/PlotLayout.h"
#include "plot/PlotStyle.h"
#include "plot/SvgDocument.h"
#include "plot/TemperatureSeries.h"

#include <algorithm>

namespace viscofit::plot {

// Lays out the residual figure: the rows are grouped by temperature, their ranges set a
// logarithmic x axis and a linear y axis over the frame of PlotLayout, and each row becomes one
// marker. The axes map data to pixels, so they are built after the layout and before the markers.
// RenderResidualPlot passes the same figure through the SVG writer.
Figure ResidualPlotFigure(const ResidualInput& input, FigureSize size, const FigureOptions& options) {
    const auto series = SeriesByTemperature(input.points);
    PlotLayout layout(size, options, input.title, series.size());
    const PlotFrame& frame = layout.Frame();
    // The shear rates start from a real point, as a logarithmic axis cannot take 0. The
    // differences start from 0, which keeps the zero line within the axis even when all of them
    // have one sign.
    double lowShear = input.points.front().shearRate, highShear = lowShear;
    double lowDifference = 0.0, highDifference = 0.0;
    for (const ResidualPoint& point : input.points) {
        lowShear = std::min(lowShear, point.shearRate);
        highShear = std::max(highShear, point.shearRate);
        lowDifference = std::min(lowDifference, point.differencePercent);
        highDifference = std::max(highDifference, point.differencePercent);
    }
    const LogAxis xAxis(lowShear, highShear, frame.left, frame.right);
    const LinearAxis yAxis(lowDifference, highDifference, frame.bottom, frame.top);

    layout.Axis(xAxis.Marks(true, options), true, std::string(ShearRateCaption));
    layout.Axis(yAxis.Marks(options), false, "Difference (%)");
    Figure& figure = layout.Picture();
    const double zero = yAxis.Map(0.0);
    figure.zeroLine = FigureLine{{frame.left, zero}, {frame.right, zero}, {"#000000", 1.2, {}}};
    std::size_t k = 0;
    for (const auto& entry : series) {
        const SeriesStyle style = StyleOf(k++);
        FigureSeries drawn;
        // The groups hold pointers into input.points, not copies, so subtracting data() gives back
        // the row's index.
        for (const ResidualPoint* point : entry.second.points)
            drawn.markers.push_back(
                PlotLayout::Marker(style, {xAxis.Map(point->shearRate), yAxis.Map(point->differencePercent)},
                                   static_cast<std::size_t>(point - input.points.data())));
        figure.series.push_back(std::move(drawn));
    }
    // figure is a reference into layout, so without the move the whole figure would be copied out.
    return std::move(figure);
}

std::string RenderResidualPlot(const ResidualInput& input) {
    return SvgDocument(ResidualPlotFigure(input, {PlotWidth, ResidualPlotHeight}, {}));
}

} // namespace viscofit::plot
