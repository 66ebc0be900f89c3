// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every plot of a fit lays out alike: the picture with its font, the frame and the room
// around it for the texts, the title centred above the frame, logarithmic or linear axes with
// ticks, grid lines and captions, the markers of the temperatures and the legend that names
// them. A plot adds its own parts between. The room kept for texts grows with the options'
// font size; at the 12-pixel font of the SVG documents, a picture 760 pixels wide has its frame
// from x = 84 to 590 and its legend at x = 612.

#include "plot/AxisMarks.h"
#include "plot/Figure.h"
#include "plot/PlotStyle.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace viscofit::plot {

// How the legend draws each temperature's line: in the pattern of its curve, or solid where
// the patterns tell models apart.
enum class KeyLines { TemperaturePattern, Solid };

class PlotLayout {
public:
    // The picture without its parts: its font, its frame, the title and the marker shapes of
    // as many series as seriesCount.
    PlotLayout(FigureSize size, const FigureOptions& options, std::string title, std::size_t seriesCount);

    const PlotFrame& Frame() const { return figure_.frame; }
    const FigureOptions& Options() const { return options_; }
    // The font size over that of the SVG documents: the factor of every room kept for texts.
    double Em() const { return options_.Em(); }
    // Where the legend and the figures begin, right of the frame.
    double LegendX() const;

    // An axis along the bottom (across) or the left of the frame.
    void Axis(const AxisMarks& marks, bool across, std::string caption);
    // The legend beside the frame: for each temperature its marker over a line in its colour,
    // and its value; the keys share the given height.
    void Legend(const std::vector<double>& temperatures, double room, KeyLines lines);

    static FigureMarker Marker(const SeriesStyle& style, FigurePoint at, std::optional<std::size_t> point);

    Figure& Picture() { return figure_; }

private:
    FigureOptions options_;
    Figure figure_;
};

// The height of the frame of a picture of the given height, and the reverse.
double FrameHeight(double pictureHeight, const FigureOptions& options);
double PictureHeight(double frameHeight, const FigureOptions& options);

// γ̇ written as dγ/dt: a combining dot is drawn far from its letter by some renderers, Qt's among them.
inline constexpr std::string_view ShearRateCaption = "Shear rate dγ/dt (1/s)";

} // namespace viscofit::plot
