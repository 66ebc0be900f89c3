// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plot as a value: everything it draws, laid out once in pixels from its top left corner, for
// the backends that show it (the SVG writer, a window's painter) to draw without deciding
// anything of its own. Texts are what a reader sees, in UTF-8, each on its baseline at its
// anchor point.
//
// The parts nest as the groups of the SVG document do: an axis's stroke is that of its ticks,
// a group's font size that of its texts; the curves are cut off at the frame.

#include "plot/FigureOptions.h"
#include "plot/FigureParts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::plot {

struct Stroke {
    Colour colour;
    double width;
    // Lengths of dash and gap in pixels, one after the other; none for a solid line.
    std::vector<double> dashes;
};

struct FigureLine {
    FigurePoint from;
    FigurePoint to;
    Stroke stroke;
};

enum class TextAnchor { Start, Middle, End };

struct PlacedText {
    std::string text;
    FigurePoint at;
    TextAnchor anchor = TextAnchor::Start;
    // Read from bottom to top, turned about its anchor point.
    bool upward = false;
};

// A tick of an axis: its grid line across the frame, in a colour of its own and the axis's
// width, and the short tick inside the frame in the axis's stroke; a major one has a label.
struct AxisMark {
    bool major;
    FigurePoint gridFrom;
    FigurePoint gridTo;
    Colour gridColour;
    FigurePoint tickFrom;
    FigurePoint tickTo;
    std::optional<PlacedText> label;
};

struct FigureAxis {
    // Along the bottom of the frame, or up its left side.
    bool across;
    Stroke stroke;
    // The minor marks first, then the major ones over them.
    std::vector<AxisMark> marks;
    PlacedText caption;
};

struct FigureMarker {
    FigurePoint at;
    std::size_t shape; // of MarkerShape
    Colour fill;
    Colour outline;
    double outlineWidth;
    // The index of the measurement in the plot's input; none for a marker in the legend.
    std::optional<std::size_t> point;
};

struct FigureCurve {
    std::vector<FigurePoint> points;
    Stroke stroke;
};

// One temperature: its curves, then its markers over them.
struct FigureSeries {
    std::vector<FigureCurve> curves;
    std::vector<FigureMarker> markers;
};

struct LegendEntry {
    FigureLine line;
    FigureMarker marker;
    PlacedText label;
};

struct FigureLegend {
    double fontSize;
    std::vector<LegendEntry> entries;
};

// A model's key (a sample of its line and its name) and its figures, beside the frame.
struct ModelFigures {
    std::optional<FigureLine> keyLine;
    std::optional<PlacedText> name;
    std::vector<PlacedText> figures;
};

struct FigureModels {
    double fontSize;
    std::vector<ModelFigures> models;
};

inline constexpr std::string_view PlotFontFamilies = "DejaVu Sans, Arial, Helvetica, sans-serif";

struct Figure {
    double width;
    double height;
    // The texts' fonts in order of preference, as CSS names them, and the size of those
    // without one of their own: the axes' labels and captions.
    std::string_view fontFamilies = PlotFontFamilies;
    double fontSize;
    PlacedText title;
    double titleFontSize; // bold
    PlotFrame frame;
    // The series use the first markerShapes shapes.
    std::size_t markerShapes;
    std::vector<FigureAxis> axes;
    std::optional<FigureLine> zeroLine;
    std::vector<FigureSeries> series;
    std::optional<FigureLegend> legend;
    std::optional<FigureModels> models;
};

// The measurement whose marker is nearest to the position, within reach pixels of its centre;
// of markers at the same distance, the one drawn last, on top.
std::optional<std::size_t> PointNear(const Figure& figure, FigurePoint at, double reach);

} // namespace viscofit::plot
