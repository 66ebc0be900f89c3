// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlot.h"

#include "plot/LogAxis.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotMath.h"
#include "plot/PlotStyle.h"
#include "plot/SvgNumber.h"
#include "plot/TemperatureSeries.h"
#include "plot/XmlText.h"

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

// The figures of a model: its R² and largest difference.
constexpr double FigureRoom = 60.0;
// Above a model's figures, the key of its line pattern and its name.
constexpr double KeyRoom = 24.0;

using Series = TemperatureSeries<PlotPoint>;

struct CurveLine {
    const char* width;
    const char* dashes; // SVG stroke-dasharray, "" for a solid line
};

// Each model's line when two are drawn: solid, and long dashes a little wider, apart in grey too.
constexpr CurveLine ModelLines[MostPlotModels] = {{"1.5", ""}, {"2", "7 4"}};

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
        for (const PlotCurves& model : input_.models)
            for (const auto& [temperature, series] : series_)
                for (int s = 0; s <= CurveSamples; ++s)
                    include(
                        std::clamp(model.viscosity(CurveShearRate(series, s), temperature), lowest, highest));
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
            for (std::size_t m = 0; m < input_.models.size(); ++m) {
                const CurveLine line = LineOf(style, m);
                group += "<path class=\"curve\" clip-path=\"url(#frame)\" fill=\"none\" stroke=\"" +
                         std::string(style.colour) + "\" stroke-width=\"" + line.width + '"' +
                         PlotCanvas::DashAttribute(line.dashes) + " d=\"";
                for (int s = 0; s <= CurveSamples; ++s) {
                    const double shearRate = CurveShearRate(series, s);
                    group += (s == 0 ? "M" : " L") + SvgNumber(xAxis.Map(shearRate)) + ',' +
                             SvgNumber(CurveY(yAxis, input_.models[m].viscosity(shearRate, temperature)));
                }
                group += "\"/>\n";
            }
            for (const PlotPoint* point : series.points)
                group += canvas_.MarkerUse(style, xAxis.Map(point->shearRate), yAxis.Map(point->viscosity),
                                           "point");
            group += "</g>\n";
            canvas_.Append(group);
            ++k;
        }
    }

    // One model alone keeps its temperatures' line patterns; beside another, the pattern is the model's.
    bool ModelsHavePatterns() const { return input_.models.size() > 1; }

    CurveLine LineOf(const SeriesStyle& style, std::size_t model) const {
        if (!ModelsHavePatterns())
            return {"1.5", style.dashes};
        return ModelLines[model];
    }

    // Every model's figures stand in the FigureRoom pixels above the bottom of the frame, the
    // last model's lowest; the legend of the temperatures takes what is left above them.
    void WriteLegendAndFigures() {
        std::vector<double> temperatures;
        for (const auto& entry : series_)
            temperatures.push_back(entry.first);
        const bool keyed = ModelsHavePatterns() || !input_.models.front().name.empty();
        const double figureRoom = FigureRoom + (keyed ? KeyRoom : 0.0);
        const double models = static_cast<double>(input_.models.size());
        canvas_.Legend(temperatures, Frame.bottom - models * figureRoom - Frame.top,
                       ModelsHavePatterns() ? KeyLines::Solid : KeyLines::TemperaturePattern);
        canvas_.Append("<g class=\"figures\" font-size=\"11\">\n");
        double bottom = Frame.bottom - (models - 1) * figureRoom;
        for (std::size_t m = 0; m < input_.models.size(); ++m, bottom += figureRoom) {
            const PlotCurves& model = input_.models[m];
            if (keyed)
                WriteModelKey(model.name, m, bottom - 36);
            const std::string rSquared =
                model.rSquared ? "R² = " + FixedNumber(*model.rSquared, 6) : "R² not defined";
            canvas_.Append("<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(bottom - 18) + "\">" +
                           rSquared + "</text>\n");
            canvas_.Append("<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(bottom) +
                           "\">max |diff.| = " + FixedNumber(model.maxAbsDifferencePercent, 2) +
                           " %</text>\n");
        }
        canvas_.Append("</g>\n");
    }

    // Beside another model, the name follows a sample of the model's line; alone, it stands by itself.
    void WriteModelKey(const std::string& name, std::size_t model, double y) {
        double nameX = LegendX;
        if (ModelsHavePatterns()) {
            const CurveLine& line = ModelLines[model];
            const double middle = y - 4;
            canvas_.Append("<line class=\"model-key\" x1=\"" + SvgNumber(LegendX) + "\" y1=\"" +
                           SvgNumber(middle) + "\" x2=\"" + SvgNumber(LegendX + 32) + "\" y2=\"" +
                           SvgNumber(middle) + "\" stroke=\"#000000\" stroke-width=\"" + line.width + '"' +
                           PlotCanvas::DashAttribute(line.dashes) + "/>\n");
            nameX = LegendX + 40;
        }
        canvas_.Append("<text class=\"model\" x=\"" + SvgNumber(nameX) + "\" y=\"" + SvgNumber(y) + "\">" +
                       EscapeXmlText(name) + "</text>\n");
    }

    const PlotInput& input_;
    std::map<double, Series> series_;
    PlotCanvas canvas_;
};

} // namespace

std::string RenderFitPlot(const PlotInput& input) {
    return FitPlotWriter(input).Write();
}

} // namespace viscofit::plot
