// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the texts of a figure are made. The defaults are those of the SVG documents the batch
// program writes, which stay as they are; a window passes its own font size and decimal
// separator, and the labels a reader of a screen wants.

namespace viscofit::plot {

enum class LogLabels {
    // 10ᵏ at the decades only.
    Decades,
    // Also 2×10ᵏ and 5×10ᵏ where the values span less than two decades and the labels have room.
    TwoAndFive,
};

// The font size the room of texts is fitted to, that of the SVG documents.
inline constexpr double PlotFontSize = 12.0;
// Every plot of a fit in an SVG document is as wide as the others, and at the same width puts
// its frame at the same left and right, so that the same shear rate lies at the same x in each.
inline constexpr double PlotWidth = 760.0;

struct FigureOptions {
    // The axes' texts, in pixels; the title, the legend, the figures and the room kept around
    // the frame for them grow and shrink with it.
    double fontSize = PlotFontSize;
    char decimalSeparator = '.';
    LogLabels logLabels = LogLabels::Decades;

    // The font size over PlotFontSize, by which the room of texts is scaled.
    double Em() const { return fontSize / PlotFontSize; }
};

struct FigureSize {
    double width;
    double height;
};

} // namespace viscofit::plot
