// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every plot of a fit draws alike: the document with its title, a frame with a clip path
// of its own, logarithmic or linear axes with ticks, grid lines and captions, the marker of
// each temperature and the legend that names them. A plot adds its own content between.

#include "plot/AxisMarks.h"
#include "plot/PlotStyle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::plot {

// The plotting area, in pixels from the top left of the picture.
struct PlotFrame {
    double left;
    double right;
    double top;
    double bottom;
};

// How the legend draws each temperature's line: in the pattern of its curve, or solid where
// the patterns tell models apart.
enum class KeyLines { TemperaturePattern, Solid };

class PlotCanvas {
public:
    // Opens the document: the clip path of the frame, the shapes of as many markers as
    // seriesCount needs, a white background and the title centred above the frame.
    PlotCanvas(double height, const PlotFrame& frame, std::string_view title, std::size_t seriesCount);

    // An axis along the bottom (across) or the left of the frame; the left one draws the frame.
    void Axis(const AxisMarks& marks, bool across, std::string_view caption);
    // The legend beside the frame: for each temperature its marker over a line in its colour,
    // and its value; the keys share the given height.
    void Legend(const std::vector<double>& temperatures, double room, KeyLines lines);

    std::string MarkerUse(const SeriesStyle& style, double x, double y, const char* kind) const;
    // The stroke-dasharray attribute of an SVG dash pattern, none for "" (a solid line).
    static std::string DashAttribute(std::string_view dashes);

    void Append(std::string_view markup) { out_ += markup; }
    // The whole document, closed.
    std::string Finish();

private:
    PlotFrame frame_;
    std::string out_;
};

// Every plot of a fit is as wide as the others and puts its frame at the same left and right,
// so that the same shear rate lies at the same x in each; the legend and the figures stand to
// the right of the frame.
inline constexpr double PlotWidth = 760.0;
inline constexpr double FrameLeft = 84.0;
inline constexpr double FrameRight = 590.0;
inline constexpr double LegendX = 612.0;
// γ̇ written as dγ/dt: a combining dot is drawn far from its letter by some renderers, Qt's among them.
inline constexpr std::string_view ShearRateCaption = "Shear rate dγ/dt (1/s)";

} // namespace viscofit::plot
