// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotLayout.h"

#include "plot/SvgNumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace viscofit::plot {

namespace {

// The room around the frame at the 12-pixel font: the y axis's labels and caption at the
// left, the legend and the figures at the right, the title above and the x axis's labels and
// caption below.
constexpr double LeftRoom = 84.0;
constexpr double RightRoom = 170.0;
constexpr double TopRoom = 48.0;
constexpr double BottomRoom = 60.0;
constexpr double LegendGap = 22.0;
constexpr double TitleBaseline = 28.0;
constexpr double TitleFontSize = 15.0;

constexpr Colour Black = "#000000";
constexpr Colour White = "#ffffff";

} // namespace

// Every room is scaled by em, so a font twice as large takes twice the margin from the same
// picture. The frame has positive sides only when the picture is wider than 254 em and higher than
// 108 em. At em = 1, a height of 300 puts the frame from y = 48 to 240.
PlotLayout::PlotLayout(FigureSize size, const FigureOptions& options, std::string title,
                       std::size_t seriesCount)
    : options_(options) {
    // Em() reads options_, which is why the initialiser list has to set that member before the
    // body runs.
    const double em = Em();
    figure_.width = size.width;
    figure_.height = size.height;
    figure_.fontSize = options.fontSize;
    figure_.frame = {.left = LeftRoom * em,
                     .right = size.width - RightRoom * em,
                     .top = TopRoom * em,
                     .bottom = size.height - BottomRoom * em};
    // Bound after the frame is assigned, because the title is centred over the frame and not over
    // the picture: (84 + 590) / 2 = 337 at a width of 760, not 380.
    const PlotFrame& f = figure_.frame;
    figure_.title = {std::move(title), {(f.left + f.right) / 2, TitleBaseline * em}, TextAnchor::Middle};
    figure_.titleFontSize = TitleFontSize * em;
    // StyleOf gives the first six series the shapes 0 to 5 in order, so n series need the first n
    // shapes, and from six on the full set.
    figure_.markerShapes = std::min(seriesCount, MarkerShapeCount);
}

double PlotLayout::LegendX() const {
    return figure_.frame.right + LegendGap * Em();
}

void PlotLayout::Axis(const AxisMarks& marks, bool across, std::string caption) {
    const PlotFrame& f = figure_.frame;
    const double em = Em();
    FigureAxis axis{across, {Black, 1.0, {}}, {}, {}};
    // The position is already in pixels. Since y grows downwards, bottom - length points into the
    // frame, as left + length does on the other axis.
    const auto mark = [&](double at, bool major) {
        const double length = major ? 8.0 : 4.0;
        AxisMark m{major, {}, {}, major ? "#d0d0d0" : "#f0f0f0", {}, {}, std::nullopt};
        if (across) {
            m.gridFrom = {at, f.top};
            m.gridTo = {at, f.bottom};
            m.tickFrom = {at, f.bottom};
            m.tickTo = {at, f.bottom - length};
        } else {
            m.gridFrom = {f.left, at};
            m.gridTo = {f.right, at};
            m.tickFrom = {f.left, at};
            m.tickTo = {f.left + length, at};
        }
        return m;
    };
    // Minor marks go in first, so that the darker major grid lines are painted over them where the
    // two kinds cross.
    for (const double at : marks.minor)
        axis.marks.push_back(mark(at, false));
    for (const AxisTick& major : marks.major) {
        AxisMark m = mark(major.at, true);
        // The shift of 4 em below the tick moves the baseline down, so that the digits stand about
        // level with the tick.
        if (across)
            m.label = PlacedText{major.label, {major.at, f.bottom + 18 * em}, TextAnchor::Middle};
        else
            m.label = PlacedText{major.label, {f.left - 8 * em, major.at + 4 * em}, TextAnchor::End};
        axis.marks.push_back(std::move(m));
    }
    if (across)
        axis.caption = {std::move(caption), {(f.left + f.right) / 2, f.bottom + 42 * em}, TextAnchor::Middle};
    else
        axis.caption = {std::move(caption), {26 * em, (f.top + f.bottom) / 2}, TextAnchor::Middle, true};
    figure_.axes.push_back(std::move(axis));
}

// Temperatures get 20 pixels each as long as the room lasts; more share it.
void PlotLayout::Legend(const std::vector<double>& temperatures, double room, KeyLines lines) {
    const double em = Em();
    // Taking at least 2 for the count keeps the divisor at 1 or more; with an empty list the
    // unsigned subtraction would wrap. In a room of 100 at em = 1, 11 temperatures get min(20, 100
    // / 10) = 10 pixels each.
    const double pitch =
        std::min(20.0 * em, room / static_cast<double>(std::max<std::size_t>(temperatures.size(), 2) - 1));
    // The text shrinks with the pitch so that rows do not overlap: a pitch of 10 gives 8 pixels,
    // while the full pitch of 20 would allow 16 and stays at the options' 12.
    FigureLegend legend{std::min(options_.fontSize, std::floor(pitch * 0.8)), {}};
    const double x = LegendX();
    double y = figure_.frame.top + 10 * em;
    std::size_t k = 0;
    for (const double temperature : temperatures) {
        // Styles go by position, so the temperatures must come in the ascending order of
        // SeriesByTemperature for the keys to match the markers.
        const SeriesStyle style = StyleOf(k++);
        legend.entries.push_back(
            {{{x, y},
              {x + 32 * em, y},
              {style.colour, 1.5, lines == KeyLines::Solid ? std::vector<double>{} : style.dashes}},
             Marker(style, {x + 16 * em, y}, std::nullopt),
             {WithDecimalSeparator(ShortestNumber(temperature), options_.decimalSeparator) + " °C",
              {x + 40 * em, y + legend.fontSize / 3}}});
        y += pitch;
    }
    figure_.legend = std::move(legend);
}

// An open marker is filled with white instead of being left unfilled, so that lines beneath it do
// not show through.
FigureMarker PlotLayout::Marker(const SeriesStyle& style, FigurePoint at, std::optional<std::size_t> point) {
    return {at, style.shape, style.filled ? style.colour : White, style.colour, 1.3, point};
}

// Must subtract the same rooms as the constructor, or the result would differ from the frame
// really laid out: 300 at em = 1 gives 192.
double FrameHeight(double pictureHeight, const FigureOptions& options) {
    return pictureHeight - (TopRoom + BottomRoom) * options.Em();
}

double PictureHeight(double frameHeight, const FigureOptions& options) {
    return frameHeight + (TopRoom + BottomRoom) * options.Em();
}

} // namespace viscofit::plot
