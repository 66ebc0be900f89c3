// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlot.h"

#include "plot/LogAxis.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotMath.h"
#include "plot/PlotStyle.h"
#include "plot/SvgNumber.h"
#include "plot/TemperatureSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace viscofit::plot {

namespace {

// The plotting area; the legend and the figures stand to its right.
constexpr PlotFrame Frame = {.left = FrameLeft, .right = FrameRight, .top = 48.0, .bottom = 460.0};
// A curve beyond the frame is drawn this far past it, then cut off at the frame.
constexpr double CurveOverhang = 20.0;
// How far beyond the measured viscosities, as a factor, the axis follows a curve.
constexpr double CurveReach = 1000.0;
// Sample points of each curve, evenly spaced in ln γ̇: enough for a smooth line at this size.
constexpr int CurveSamples = 96;

using Series = TemperatureSeries<PlotPoint>;

class FitPlotWriter {
public:
    explicit FitPlotWriter(const PlotInput& input)
        : input_(input), series_(SeriesByTemperature(input.points)),
          canvas_(PlotHeight, Frame, input.title, series_.size()) {}

    std::string Write() {
        const auto [xAxis, yAxis] = Axes();
        canvas_.Axis(xAxis.Marks(true), true, ShearRateCaption);
        canvas_.Axis(yAxis.Marks(false), false, "Viscosity η (gf·s/cm²)");
        WriteSeries(xAxis, yAxis);
        WriteLegendAndFigures();
        return canvas_.Finish();
    }

private:
    std::pair<LogAxis, LogAxis> Axes() const {
        double lowShear = input_.points.front().shearRate, highShear = lowShear;
        double lowViscosity = input_.points.front().viscosity, highViscosity = lowViscosity;
        const auto include = [&](double viscosity) {
            lowViscosity = std::min(lowViscosity, viscosity);
            highViscosity = std::max(highViscosity, viscosity);
        };
        for (const PlotPoint& point : input_.points) {
            lowShear = std::min(lowShear, point.shearRate);
            highShear = std::max(highShear, point.shearRate);
            include(point.viscosity);
        }
        // The curves must fit as well as the points, but a model that runs away between the
        // points (to 0 or to infinity) may not squeeze the points into a corner: it leaves the
        // frame, cut off at its edge.
        const double lowest = std::max(lowViscosity / CurveReach, std::numeric_limits<double>::denorm_min());
        const double highest = std::min(highViscosity * CurveReach, std::numeric_limits<double>::max());
        for (const auto& [temperature, series] : series_)
            for (int s = 0; s <= CurveSamples; ++s)
                include(std::clamp(input_.model.Viscosity(CurveShearRate(series, s), temperature), lowest,
                                   highest));
        return {LogAxis(lowShear, highShear, Frame.left, Frame.right),
                LogAxis(lowViscosity, highViscosity, Frame.bottom, Frame.top)};
    }

    static double CurveShearRate(const Series& series, int sample) {
        if (sample == CurveSamples)
            return series.high;
        const double fraction = static_cast<double>(sample) / CurveSamples;
        return Exp(Ln(series.low) + fraction * (Ln(series.high) - Ln(series.low)));
    }

    // A model that overflows both ways at once (∞ − ∞) has no value there; it is drawn below the
    // frame, as one that runs to 0.
    static double CurveY(const LogAxis& yAxis, double viscosity) {
        const double y = yAxis.Map(viscosity);
        return std::isnan(y) ? Frame.bottom + CurveOverhang
                             : std::clamp(y, Frame.top - CurveOverhang, Frame.bottom + CurveOverhang);
    }

    void WriteSeries(const LogAxis& xAxis, const LogAxis& yAxis) {
        std::size_t k = 0;
        for (const auto& [temperature, series] : series_) {
            const SeriesStyle style = StyleOf(k);
            std::string group = "<g class=\"series\" id=\"series-" + std::to_string(k) + "\">\n";
            group += "<path class=\"curve\" clip-path=\"url(#frame)\" fill=\"none\" stroke=\"" +
                     std::string(style.colour) + "\" stroke-width=\"1.5\"" +
                     PlotCanvas::DashAttribute(style) + " d=\"";
            for (int s = 0; s <= CurveSamples; ++s) {
                const double shearRate = CurveShearRate(series, s);
                group += (s == 0 ? "M" : " L") + SvgNumber(xAxis.Map(shearRate)) + ',' +
                         SvgNumber(CurveY(yAxis, input_.model.Viscosity(shearRate, temperature)));
            }
            group += "\"/>\n";
            for (const PlotPoint* point : series.points)
                group += canvas_.MarkerUse(style, xAxis.Map(point->shearRate), yAxis.Map(point->viscosity),
                                           "point");
            group += "</g>\n";
            canvas_.Append(group);
            ++k;
        }
    }

    // The legend leaves 60 pixels above the bottom of the frame to the figures.
    void WriteLegendAndFigures() {
        std::vector<double> temperatures;
        for (const auto& entry : series_)
            temperatures.push_back(entry.first);
        canvas_.Legend(temperatures, Frame.bottom - 60 - Frame.top);
        const std::string rSquared =
            input_.rSquared ? "R² = " + FixedNumber(*input_.rSquared, 6) : "R² not defined";
        canvas_.Append("<g class=\"figures\" font-size=\"11\">\n");
        canvas_.Append("<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(Frame.bottom - 18) + "\">" +
                       rSquared + "</text>\n");
        canvas_.Append("<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(Frame.bottom) +
                       "\">max |diff.| = " + FixedNumber(input_.maxAbsDifferencePercent, 2) + " %</text>\n");
        canvas_.Append("</g>\n");
    }

    const PlotInput& input_;
    std::map<double, Series> series_;
    PlotCanvas canvas_;
};

} // namespace

double PlotModel::Viscosity(double shearRate, double temperature) const {
    const double l = Ln(shearRate);
    const double t = temperature;
    return Exp(a0 + a1 * l + a11 * l * l + a2 * t + a22 * t * t + a12 * t * l);
}

std::string RenderFitPlot(const PlotInput& input) {
    return FitPlotWriter(input).Write();
}

} // namespace viscofit::plot
