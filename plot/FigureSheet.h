// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures placed together on one picture, each at its own place, and beside them, where
// asked, tables of texts: the plots of a fit stacked as a window shows them, with the fit's
// figures.

#include "plot/Figure.h"

#include <optional>
#include <string>
#include <vector>

namespace viscofit::plot {

// Texts in rows and columns, each on its baseline at its anchor, with the rules under the
// headings.
struct TextTable {
    double width;
    double height;
    double fontSize;
    std::vector<PlacedText> texts;
    std::vector<FigureLine> rules;
};

struct PlacedFigure {
    FigurePoint at; // the figure's top left corner on the sheet
    Figure figure;
};

struct PlacedTable {
    FigurePoint at;
    TextTable table;
};

struct FigureSheet {
    double width;
    double height;
    std::vector<PlacedFigure> figures;
    std::optional<PlacedTable> table;
};

// A block of a table: a row of headings, which may be empty, over its rows.
struct TableBlock {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

// The blocks one under the other, a row's first cell at the left and the others at the right
// of their columns, each block's columns wide enough for its texts at the options' font size.
TextTable LayOutTable(const std::vector<TableBlock>& blocks, const FigureOptions& options);

} // namespace viscofit::plot
