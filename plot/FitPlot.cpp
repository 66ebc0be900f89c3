// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlot.h"

#include "plot/LogAxis.h"
#include "plot/PlotLayout.h"
#include "plot/PlotMath.h"
#include "plot/SvgDocument.h"
#include "plot/SvgNumber.h"
#include "plot/TemperatureSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace viscofit::plot {

namespace {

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
constexpr double FiguresFontSize = 11.0;

using Series = TemperatureSeries<PlotPoint>;

struct CurveLine {
    double width;
    std::vector<double> dashes;
};

// Each model's line when two are drawn: solid, and long dashes a little wider, apart in grey too.
// Made when asked for, so that nothing is allocated before the program's own start.
CurveLine ModelLine(std::size_t model) {
    return model == 0 ? CurveLine{1.5, {}} : CurveLine{2.0, {7, 4}};
}

class FitPlotLayout {
public:
    FitPlotLayout(const PlotInput& input, FigureSize size, const FigureOptions& options)
        : input_(input), series_(SeriesByTemperature(input.points)),
          layout_(size, options, input.title, series_.size()) {}

    Figure Make() {
        const auto [xAxis, yAxis] = Axes();
        layout_.Axis(xAxis.Marks(true, layout_.Options()), true, std::string(ShearRateCaption));
        layout_.Axis(yAxis.Marks(false, layout_.Options()), false, "Viscosity η (gf·s/cm²)");
        AddSeries(xAxis, yAxis);
        AddLegendAndFigures();
        return std::move(layout_.Picture());
    }

private:
    std::pair<LogAxis, LogAxis> Axes() const {
        const PlotFrame& frame = layout_.Frame();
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
        return {LogAxis(lowShear, highShear, frame.left, frame.right),
                LogAxis(lowViscosity, highViscosity, frame.bottom, frame.top)};
    }

    static double CurveShearRate(const Series& series, int sample) {
        if (sample == CurveSamples)
            return series.high;
        const double fraction = static_cast<double>(sample) / CurveSamples;
        return Exp(Ln(series.low) + fraction * (Ln(series.high) - Ln(series.low)));
    }

    // A model that overflows both ways at once (∞ − ∞) has no value there; it is drawn below the
    // frame, as one that runs to 0.
    double CurveY(const LogAxis& yAxis, double viscosity) const {
        const PlotFrame& frame = layout_.Frame();
        const double y = yAxis.Map(viscosity);
        return std::isnan(y) ? frame.bottom + CurveOverhang
                             : std::clamp(y, frame.top - CurveOverhang, frame.bottom + CurveOverhang);
    }

    void AddSeries(const LogAxis& xAxis, const LogAxis& yAxis) {
        std::size_t k = 0;
        for (const auto& [temperature, series] : series_) {
            const SeriesStyle style = StyleOf(k++);
            FigureSeries drawn;
            for (std::size_t m = 0; m < input_.models.size(); ++m) {
                CurveLine line = LineOf(style, m);
                FigureCurve curve{{}, {style.colour, line.width, std::move(line.dashes)}};
                for (int s = 0; s <= CurveSamples; ++s) {
                    const double shearRate = CurveShearRate(series, s);
                    curve.points.push_back(
                        {xAxis.Map(shearRate),
                         CurveY(yAxis, input_.models[m].viscosity(shearRate, temperature))});
                }
                drawn.curves.push_back(std::move(curve));
            }
            for (const PlotPoint* point : series.points)
                drawn.markers.push_back(
                    PlotLayout::Marker(style, {xAxis.Map(point->shearRate), yAxis.Map(point->viscosity)},
                                       static_cast<std::size_t>(point - input_.points.data())));
            layout_.Picture().series.push_back(std::move(drawn));
        }
    }

    // One model alone keeps its temperatures' line patterns; beside another, the pattern is the model's.
    bool ModelsHavePatterns() const { return input_.models.size() > 1; }

    CurveLine LineOf(const SeriesStyle& style, std::size_t model) const {
        if (!ModelsHavePatterns())
            return {1.5, style.dashes};
        return ModelLine(model);
    }

    // Every model's figures stand in the FigureRoom pixels above the bottom of the frame, the
    // last model's lowest; the legend of the temperatures takes what is left above them.
    void AddLegendAndFigures() {
        const PlotFrame& frame = layout_.Frame();
        const double em = layout_.Em();
        const char separator = layout_.Options().decimalSeparator;
        std::vector<double> temperatures;
        for (const auto& entry : series_)
            temperatures.push_back(entry.first);
        const bool keyed = ModelsHavePatterns() || !input_.models.front().name.empty();
        const double figureRoom = (FigureRoom + (keyed ? KeyRoom : 0.0)) * em;
        const double models = static_cast<double>(input_.models.size());
        layout_.Legend(temperatures, frame.bottom - models * figureRoom - frame.top,
                       ModelsHavePatterns() ? KeyLines::Solid : KeyLines::TemperaturePattern);
        FigureModels drawn{FiguresFontSize * em, {}};
        const double x = layout_.LegendX();
        double bottom = frame.bottom - (models - 1) * figureRoom;
        for (std::size_t m = 0; m < input_.models.size(); ++m, bottom += figureRoom) {
            const PlotCurves& model = input_.models[m];
            ModelFigures figures;
            if (keyed)
                AddModelKey(figures, model.name, m, bottom - 36 * em);
            const std::string rSquared =
                model.rSquared ? "R² = " + WithDecimalSeparator(FixedNumber(*model.rSquared, 6), separator)
                               : "R² not defined";
            figures.figures.push_back({rSquared, {x, bottom - 18 * em}});
            figures.figures.push_back(
                {"max |diff.| = " +
                     WithDecimalSeparator(FixedNumber(model.maxAbsDifferencePercent, 2), separator) + " %",
                 {x, bottom}});
            drawn.models.push_back(std::move(figures));
        }
        layout_.Picture().models = std::move(drawn);
    }

    // Beside another model, the name follows a sample of the model's line; alone, it stands by itself.
    void AddModelKey(ModelFigures& figures, const std::string& name, std::size_t model, double y) const {
        const double em = layout_.Em();
        double nameX = layout_.LegendX();
        if (ModelsHavePatterns()) {
            const CurveLine line = ModelLine(model);
            const double middle = y - 4 * em;
            figures.keyLine =
                FigureLine{{nameX, middle}, {nameX + 32 * em, middle}, {"#000000", line.width, line.dashes}};
            nameX += 40 * em;
        }
        figures.name = PlacedText{name, {nameX, y}};
    }

    const PlotInput& input_;
    std::map<double, Series> series_;
    PlotLayout layout_;
};

} // namespace

Figure FitPlotFigure(const PlotInput& input, FigureSize size, const FigureOptions& options) {
    return FitPlotLayout(input, size, options).Make();
}

std::string RenderFitPlot(const PlotInput& input) {
    return SvgDocument(FitPlotFigure(input, {PlotWidth, PlotHeight}, {}));
}

} // namespace viscofit::plot
