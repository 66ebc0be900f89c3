// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/ResidualPlot.h"

#include "plot/LinearAxis.h"
#include "plot/LogAxis.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotStyle.h"
#include "plot/SvgNumber.h"
#include "plot/TemperatureSeries.h"

#include <algorithm>

namespace viscofit::plot {

namespace {

constexpr PlotFrame Frame = {.left = FrameLeft, .right = FrameRight, .top = 48.0, .bottom = 240.0};

} // namespace

std::string RenderResidualPlot(const ResidualInput& input) {
    const auto series = SeriesByTemperature(input.points);
    double lowShear = input.points.front().shearRate, highShear = lowShear;
    double lowDifference = 0.0, highDifference = 0.0;
    for (const ResidualPoint& point : input.points) {
        lowShear = std::min(lowShear, point.shearRate);
        highShear = std::max(highShear, point.shearRate);
        lowDifference = std::min(lowDifference, point.differencePercent);
        highDifference = std::max(highDifference, point.differencePercent);
    }
    const LogAxis xAxis(lowShear, highShear, Frame.left, Frame.right);
    const LinearAxis yAxis(lowDifference, highDifference, Frame.bottom, Frame.top);

    PlotCanvas canvas(ResidualPlotHeight, Frame, input.title, series.size());
    canvas.Axis(xAxis.Marks(true), true, ShearRateCaption);
    canvas.Axis(yAxis.Marks(), false, "Difference (%)");
    const std::string zero = SvgNumber(yAxis.Map(0.0));
    canvas.Append("<line class=\"zero\" x1=\"" + SvgNumber(Frame.left) + "\" y1=\"" + zero + "\" x2=\"" +
                  SvgNumber(Frame.right) + "\" y2=\"" + zero +
                  "\" stroke=\"#000000\" stroke-width=\"1.2\"/>\n");
    std::size_t k = 0;
    for (const auto& entry : series) {
        const SeriesStyle style = StyleOf(k);
        std::string markup = "<g class=\"series\" id=\"series-" + std::to_string(k) + "\">\n";
        for (const ResidualPoint* point : entry.second.points)
            markup += canvas.MarkerUse(style, xAxis.Map(point->shearRate),
                                       yAxis.Map(point->differencePercent), "point");
        markup += "</g>\n";
        canvas.Append(markup);
        ++k;
    }
    return canvas.Finish();
}

} // namespace viscofit::plot
