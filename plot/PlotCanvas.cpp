// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotCanvas.h"

#include "plot/SvgNumber.h"
#include "plot/XmlText.h"

#include <algorithm>
#include <cmath>

namespace viscofit::plot {

// Builds an SVG document as text in one growing string. The constructor writes the opening, the
// clip path and the marker shapes; Axis, Legend and Append add to the end, and MarkerUse and
// DashAttribute only return text for the caller to place. SVG paints in document order, so
// whatever is added later covers what came before, and grid lines belong before curves and
// markers. Finish comes last and once, because it gives the string away.
PlotCanvas::PlotCanvas(double height, const PlotFrame& frame, std::string_view title, std::size_t seriesCount)
    : frame_(frame) {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the width and height, so one unit of every coordinate below is one pixel
    // at the picture's own size.
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"" +
            SvgNumber(PlotWidth) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"0 0 " +
            SvgNumber(PlotWidth) + ' ' + SvgNumber(height) +
            "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"12\">\n";
    const std::string escapedTitle = EscapeXmlText(title);
    out_ += "<title>" + escapedTitle + "</title>\n";
    out_ += "<defs>\n";
    out_ += "<clipPath id=\"frame\"><rect x=\"" + SvgNumber(frame_.left) + "\" y=\"" + SvgNumber(frame_.top) +
            "\" width=\"" + SvgNumber(frame_.right - frame_.left) + "\" height=\"" +
            SvgNumber(frame_.bottom - frame_.top) + "\"/></clipPath>\n";
    // Series beyond MarkerShapeCount add no definitions, as there are no further shapes to define.
    for (std::size_t k = 0; k < std::min(seriesCount, MarkerShapeCount); ++k)
        out_ += "<path id=\"marker-" + std::to_string(k) + "\" d=\"" + MarkerShapePath(k) + "\"/>\n";
    out_ += "</defs>\n";
    out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out_ += "<text class=\"title\" x=\"" + SvgNumber((frame_.left + frame_.right) / 2) +
            "\" y=\"28\" text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\">" + escapedTitle +
            "</text>\n";
}

void PlotCanvas::Axis(const AxisMarks& marks, bool across, std::string_view caption) {
    const PlotFrame& f = frame_;
    out_ += "<g class=\"" + std::string(across ? "x-axis" : "y-axis") +
            "\" stroke=\"#000000\" stroke-width=\"1\">\n";
    // Each tick is two lines: a grid line through the whole frame in the given colour, then a
    // short black one that inherits the group's stroke.
    const auto tick = [&](double at, double length, const char* kind, const char* colour) {
        const std::string p = SvgNumber(at);
        if (across)
            out_ += "<line class=\"" + std::string(kind) + "\" x1=\"" + p + "\" y1=\"" + SvgNumber(f.top) +
                    "\" x2=\"" + p + "\" y2=\"" + SvgNumber(f.bottom) + "\" stroke=\"" + colour + "\"/>\n";
        else
            out_ += "<line class=\"" + std::string(kind) + "\" x1=\"" + SvgNumber(f.left) + "\" y1=\"" + p +
                    "\" x2=\"" + SvgNumber(f.right) + "\" y2=\"" + p + "\" stroke=\"" + colour + "\"/>\n";
        // Ticks point into the frame. As y grows downwards, a bottom edge at 400 and a length of 8
        // end the tick at 392.
        const std::string inner = SvgNumber(across ? f.bottom - length : f.left + length);
        if (across)
            out_ += "<line x1=\"" + p + "\" y1=\"" + SvgNumber(f.bottom) + "\" x2=\"" + p + "\" y2=\"" +
                    inner + "\"/>\n";
        else
            out_ += "<line x1=\"" + SvgNumber(f.left) + "\" y1=\"" + p + "\" x2=\"" + inner + "\" y2=\"" + p +
                    "\"/>\n";
    };
    // Minor lines go first so that the darker major ones are painted over them where they cross.
    for (const double at : marks.minor)
        tick(at, 4.0, "minor-grid", "#f0f0f0");
    for (const AxisTick& major : marks.major) {
        tick(major.at, 8.0, "major", "#d0d0d0");
        // Without stroke="none" the text would inherit the group's black stroke and look bold.
        // Labels and the caption are written unescaped, so they must already be valid XML text.
        if (across)
            out_ += "<text stroke=\"none\" x=\"" + SvgNumber(major.at) + "\" y=\"" +
                    SvgNumber(f.bottom + 18) + "\" text-anchor=\"middle\">" + major.label + "</text>\n";
        else
            out_ += "<text stroke=\"none\" x=\"" + SvgNumber(f.left - 8) + "\" y=\"" +
                    SvgNumber(major.at + 4) + "\" text-anchor=\"end\">" + major.label + "</text>\n";
    }
    if (across)
        out_ += "<text stroke=\"none\" x=\"" + SvgNumber((f.left + f.right) / 2) + "\" y=\"" +
                SvgNumber(f.bottom + 42) + "\" text-anchor=\"middle\">" + std::string(caption) + "</text>\n";
    else
        out_ += "<text stroke=\"none\" transform=\"translate(26 " + SvgNumber((f.top + f.bottom) / 2) +
                ") rotate(-90)\" text-anchor=\"middle\">" + std::string(caption) + "</text>\n";
    out_ += "</g>\n";
    // The frame comes after the left axis's grid lines, to lie on top of them. Drawing the axis
    // across first puts its lines beneath the frame too.
    if (!across)
        out_ += "<rect class=\"frame\" x=\"" + SvgNumber(f.left) + "\" y=\"" + SvgNumber(f.top) +
                "\" width=\"" + SvgNumber(f.right - f.left) + "\" height=\"" + SvgNumber(f.bottom - f.top) +
                "\" fill=\"none\" stroke=\"#000000\"/>\n";
}

// Temperatures get 20 pixels each as long as the room lasts; more share it.
void PlotCanvas::Legend(const std::vector<double>& temperatures, double room, KeyLines lines) {
    // n keys have n - 1 gaps between them; counting at least two keys avoids a division by zero
    // for a single one. With a room of 190, 5 keys keep the pitch of 20, while 20 keys get 190 /
    // 19 = 10.
    const double pitch =
        std::min(20.0, room / static_cast<double>(std::max<std::size_t>(temperatures.size(), 2) - 1));
    // The text shrinks with the pitch so that rows do not overlap: a pitch of 10 gives a font of
    // 8, a pitch of 20 the full 12.
    const double fontSize = std::min(12.0, std::floor(pitch * 0.8));
    out_ += "<g class=\"legend\" font-size=\"" + SvgNumber(fontSize) + "\">\n";
    double y = frame_.top + 10;
    std::size_t k = 0;
    for (const double temperature : temperatures) {
        // Styles go by position, so the temperatures must come in the order in which the plot
        // numbers its series.
        const SeriesStyle style = StyleOf(k++);
        out_ += "<line x1=\"" + SvgNumber(LegendX) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
                SvgNumber(LegendX + 32) + "\" y2=\"" + SvgNumber(y) + "\" stroke=\"" + style.colour +
                "\" stroke-width=\"1.5\"" + DashAttribute(lines == KeyLines::Solid ? "" : style.dashes) +
                "/>\n";
        // The marker follows its line so that it covers the middle of it.
        out_ += MarkerUse(style, LegendX + 16, y, "key");
        // A third of the font size lowers the baseline enough to centre the digits on the line, 4
        // pixels at size 12.
        out_ += "<text x=\"" + SvgNumber(LegendX + 40) + "\" y=\"" + SvgNumber(y + fontSize / 3) + "\">" +
                ShortestNumber(temperature) + " °C</text>\n";
        y += pitch;
    }
    out_ += "</g>\n";
}

// The shapes are defined without colours, so the fill and stroke set here reach them by
// inheritance. An unfilled marker is white rather than transparent, which hides the line behind
// it. The shape must be among those the constructor defined for its seriesCount.
std::string PlotCanvas::MarkerUse(const SeriesStyle& style, double x, double y, const char* kind) const {
    return "<use class=\"" + std::string(kind) + "\" xlink:href=\"#marker-" + std::to_string(style.shape) +
           "\" x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" fill=\"" +
           (style.filled ? style.colour : "#ffffff") + "\" stroke=\"" + style.colour +
           "\" stroke-width=\"1.3\"/>\n";
}

// The leading space lets the result follow another attribute directly.
std::string PlotCanvas::DashAttribute(std::string_view dashes) {
    return dashes.empty() ? "" : " stroke-dasharray=\"" + std::string(dashes) + "\"";
}

std::string PlotCanvas::Finish() {
    out_ += "</svg>\n";
    return std::move(out_);
}

} // namespace viscofit::plot
