// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlot.h"

#include "plot/LogAxis.h"
#include "plot/PlotStyle.h"
#include "plot/SvgNumber.h"
#include "plot/XmlText.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace viscofit::plot {

namespace {

// The frame of the plotting area; the legend and the figures stand to its right.
constexpr double Left = 84.0;
constexpr double Right = 590.0;
constexpr double Top = 48.0;
constexpr double Bottom = 460.0;
constexpr double LegendX = 612.0;
// A curve beyond the frame is drawn this far past it, then cut off at the frame.
constexpr double CurveOverhang = 20.0;
// How far beyond the measured viscosities, as a factor, the axis follows a curve.
constexpr double CurveReach = 1000.0;
// Sample points of each curve, evenly spaced in ln γ̇: enough for a smooth line at this size.
constexpr int CurveSamples = 96;

struct Series {
    double low = 0.0; // shear-rate range
    double high = 0.0;
    std::vector<const PlotPoint*> points;
};

std::string Superscript(int exponent) {
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    for (const char digit : magnitude)
        text += digits[digit - '0'];
    return text;
}

class SvgWriter {
public:
    explicit SvgWriter(const PlotInput& input) : input_(input) {
        for (const PlotPoint& point : input.points) {
            Series& series = series_[point.temperature];
            if (series.points.empty() || point.shearRate < series.low)
                series.low = point.shearRate;
            if (series.points.empty() || point.shearRate > series.high)
                series.high = point.shearRate;
            series.points.push_back(&point);
        }
    }

    std::string Write() {
        const auto [xAxis, yAxis] = Axes();
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                "width=\"" +
                SvgNumber(PlotWidth) + "\" height=\"" + SvgNumber(PlotHeight) + "\" viewBox=\"0 0 " +
                SvgNumber(PlotWidth) + ' ' + SvgNumber(PlotHeight) +
                "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"12\">\n";
        const std::string title = EscapeXmlText(input_.title);
        out_ += "<title>" + title + "</title>\n";
        WriteMarkerShapes();
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        out_ += "<text class=\"title\" x=\"" + SvgNumber((Left + Right) / 2) +
                "\" y=\"28\" text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\">" + title +
                "</text>\n";
        WriteAxis(xAxis, true);
        WriteAxis(yAxis, false);
        WriteSeries(xAxis, yAxis);
        WriteLegendAndFigures();
        out_ += "</svg>\n";
        return out_;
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
        const double lowest = lowViscosity / CurveReach;
        const double highest = highViscosity * CurveReach;
        for (const auto& [temperature, series] : series_)
            for (int s = 0; s <= CurveSamples; ++s)
                include(std::clamp(input_.model.Viscosity(CurveShearRate(series, s), temperature), lowest,
                                   highest));
        return {LogAxis(lowShear, highShear, Left, Right), LogAxis(lowViscosity, highViscosity, Bottom, Top)};
    }

    static double CurveShearRate(const Series& series, int sample) {
        if (sample == CurveSamples)
            return series.high;
        const double fraction = static_cast<double>(sample) / CurveSamples;
        return std::exp(std::log(series.low) + fraction * (std::log(series.high) - std::log(series.low)));
    }

    void WriteMarkerShapes() {
        out_ += "<defs>\n";
        out_ += "<clipPath id=\"frame\"><rect x=\"" + SvgNumber(Left) + "\" y=\"" + SvgNumber(Top) +
                "\" width=\"" + SvgNumber(Right - Left) + "\" height=\"" + SvgNumber(Bottom - Top) +
                "\"/></clipPath>\n";
        for (std::size_t k = 0; k < std::min(series_.size(), MarkerShapeCount); ++k)
            out_ += "<path id=\"marker-" + std::to_string(k) + "\" d=\"" + MarkerShapePath(k) + "\"/>\n";
        out_ += "</defs>\n";
    }

    void WriteAxis(const LogAxis& axis, bool across) {
        const std::string name = across ? "x-axis" : "y-axis";
        out_ += "<g class=\"" + name + "\" stroke=\"#000000\" stroke-width=\"1\">\n";
        const auto tick = [&](double at, double length, const char* kind, const char* colour) {
            const std::string p = SvgNumber(at);
            if (across)
                out_ += "<line class=\"" + std::string(kind) + "\" x1=\"" + p + "\" y1=\"" + SvgNumber(Top) +
                        "\" x2=\"" + p + "\" y2=\"" + SvgNumber(Bottom) + "\" stroke=\"" + colour + "\"/>\n";
            else
                out_ += "<line class=\"" + std::string(kind) + "\" x1=\"" + SvgNumber(Left) + "\" y1=\"" + p +
                        "\" x2=\"" + SvgNumber(Right) + "\" y2=\"" + p + "\" stroke=\"" + colour + "\"/>\n";
            const std::string inner = SvgNumber(across ? Bottom - length : Left + length);
            if (across)
                out_ += "<line x1=\"" + p + "\" y1=\"" + SvgNumber(Bottom) + "\" x2=\"" + p + "\" y2=\"" +
                        inner + "\"/>\n";
            else
                out_ += "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + p + "\" x2=\"" + inner + "\" y2=\"" +
                        p + "\"/>\n";
        };
        for (const double value : axis.MinorTicks())
            tick(axis.Map(value), 4.0, "minor-grid", "#f0f0f0");
        for (const int decade : axis.Decades()) {
            const double at = axis.Map(std::pow(10.0, decade));
            tick(at, 8.0, "major", "#d0d0d0");
            const std::string label = "10" + Superscript(decade);
            if (across)
                out_ += "<text stroke=\"none\" x=\"" + SvgNumber(at) + "\" y=\"" + SvgNumber(Bottom + 18) +
                        "\" text-anchor=\"middle\">" + label + "</text>\n";
            else
                out_ += "<text stroke=\"none\" x=\"" + SvgNumber(Left - 8) + "\" y=\"" + SvgNumber(at + 4) +
                        "\" text-anchor=\"end\">" + label + "</text>\n";
        }
        if (across)
            out_ += "<text stroke=\"none\" x=\"" + SvgNumber((Left + Right) / 2) + "\" y=\"" +
                    SvgNumber(Bottom + 42) + "\" text-anchor=\"middle\">Shear rate γ̇ (1/s)</text>\n";
        else
            out_ += "<text stroke=\"none\" transform=\"translate(26 " + SvgNumber((Top + Bottom) / 2) +
                    ") rotate(-90)\" text-anchor=\"middle\">Viscosity η (gf·s/cm²)</text>\n";
        out_ += "</g>\n";
        if (!across)
            out_ += "<rect class=\"frame\" x=\"" + SvgNumber(Left) + "\" y=\"" + SvgNumber(Top) +
                    "\" width=\"" + SvgNumber(Right - Left) + "\" height=\"" + SvgNumber(Bottom - Top) +
                    "\" fill=\"none\" stroke=\"#000000\"/>\n";
    }

    void WriteSeries(const LogAxis& xAxis, const LogAxis& yAxis) {
        std::size_t k = 0;
        for (const auto& [temperature, series] : series_) {
            const SeriesStyle style = StyleOf(k);
            out_ += "<g class=\"series\" id=\"series-" + std::to_string(k) + "\">\n";
            out_ += "<path class=\"curve\" clip-path=\"url(#frame)\" fill=\"none\" stroke=\"" +
                    std::string(style.colour) + "\" stroke-width=\"1.5\"" + DashAttribute(style) + " d=\"";
            for (int s = 0; s <= CurveSamples; ++s) {
                const double shearRate = CurveShearRate(series, s);
                out_ += (s == 0 ? "M" : " L") + SvgNumber(xAxis.Map(shearRate)) + ',' +
                        SvgNumber(std::clamp(yAxis.Map(input_.model.Viscosity(shearRate, temperature)),
                                             Top - CurveOverhang, Bottom + CurveOverhang));
            }
            out_ += "\"/>\n";
            for (const PlotPoint* point : series.points)
                out_ += MarkerUse(style, xAxis.Map(point->shearRate), yAxis.Map(point->viscosity), "point");
            out_ += "</g>\n";
            ++k;
        }
    }

    std::string MarkerUse(const SeriesStyle& style, double x, double y, const char* kind) const {
        return "<use class=\"" + std::string(kind) + "\" xlink:href=\"#marker-" +
               std::to_string(style.shape) + "\" x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) +
               "\" fill=\"" + (style.filled ? style.colour : "#ffffff") + "\" stroke=\"" + style.colour +
               "\" stroke-width=\"1.3\"/>\n";
    }

    static std::string DashAttribute(const SeriesStyle& style) {
        return style.dashes[0] == '\0' ? "" : " stroke-dasharray=\"" + std::string(style.dashes) + "\"";
    }

    // Up to 18 temperatures get 20 pixels each; more share the height above the figures.
    void WriteLegendAndFigures() {
        const double room = Bottom - 60 - Top;
        const double pitch =
            std::min(20.0, room / static_cast<double>(std::max<std::size_t>(series_.size(), 2) - 1));
        const double fontSize = std::min(12.0, std::floor(pitch * 0.8));
        out_ += "<g class=\"legend\" font-size=\"" + SvgNumber(fontSize) + "\">\n";
        double y = Top + 10;
        std::size_t k = 0;
        for (const auto& [temperature, series] : series_) {
            const SeriesStyle style = StyleOf(k++);
            out_ += "<line x1=\"" + SvgNumber(LegendX) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
                    SvgNumber(LegendX + 32) + "\" y2=\"" + SvgNumber(y) + "\" stroke=\"" + style.colour +
                    "\" stroke-width=\"1.5\"" + DashAttribute(style) + "/>\n";
            out_ += MarkerUse(style, LegendX + 16, y, "key");
            out_ += "<text x=\"" + SvgNumber(LegendX + 40) + "\" y=\"" + SvgNumber(y + fontSize / 3) + "\">" +
                    ShortestNumber(temperature) + " °C</text>\n";
            y += pitch;
        }
        out_ += "</g>\n";
        const std::string rSquared =
            input_.rSquared ? "R² = " + FixedNumber(*input_.rSquared, 6) : "R² not defined";
        out_ += "<g class=\"figures\" font-size=\"11\">\n";
        out_ += "<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(Bottom - 18) + "\">" + rSquared +
                "</text>\n";
        out_ += "<text x=\"" + SvgNumber(LegendX) + "\" y=\"" + SvgNumber(Bottom) +
                "\">max |diff.| = " + FixedNumber(input_.maxAbsDifferencePercent, 2) + " %</text>\n";
        out_ += "</g>\n";
    }

    const PlotInput& input_;
    std::map<double, Series> series_;
    std::string out_;
};

} // namespace

double PlotModel::Viscosity(double shearRate, double temperature) const {
    const double l = std::log(shearRate);
    const double t = temperature;
    return std::exp(a0 + a1 * l + a11 * l * l + a2 * t + a22 * t * t + a12 * t * l);
}

std::string RenderFitPlot(const PlotInput& input) {
    return SvgWriter(input).Write();
}

} // namespace viscofit::plot
