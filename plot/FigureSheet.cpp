// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FigureSheet.h"

#include <algorithm>

namespace viscofit::plot {

namespace {

// A generous width of a character at a font size of 1, enough for digits and most letters of
// the fonts a picture is drawn in; a table is never measured by the font that draws it.
constexpr double CharacterWidth = 0.62;
constexpr double RowPitch = 1.6;  // font sizes
constexpr double ColumnGap = 1.5; // font sizes
constexpr double Margin = 1.0;    // font sizes
constexpr double BlockGap = 1.2;  // font sizes

double TextWidth(const std::string& text, double fontSize) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return static_cast<double>(characters) * CharacterWidth * fontSize;
}

} // namespace

TextTable LayOutTable(const std::vector<TableBlock>& blocks, const FigureOptions& options) {
    const double size = options.fontSize;
    TextTable table{0.0, 0.0, size, {}, {}};
    double y = Margin * size;
    for (const TableBlock& block : blocks) {
        std::vector<double> widths;
        const auto measure = [&](const std::vector<std::string>& cells) {
            widths.resize(std::max(widths.size(), cells.size()), 0.0);
            for (std::size_t c = 0; c < cells.size(); ++c)
                widths[c] = std::max(widths[c], TextWidth(cells[c], size));
        };
        measure(block.headings);
        for (const auto& row : block.rows)
            measure(row);
        // Each column's right edge; the first column is read from its left.
        std::vector<double> rightEdges;
        double x = Margin * size;
        for (const double width : widths) {
            x += width;
            rightEdges.push_back(x);
            x += ColumnGap * size;
        }
        const double right = x - ColumnGap * size;
        table.width = std::max(table.width, right + Margin * size);
        const auto line = [&](const std::vector<std::string>& cells) {
            y += RowPitch * size;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (cells[c].empty())
                    continue;
                if (c == 0)
                    table.texts.push_back({cells[c], {Margin * size, y}, TextAnchor::Start});
                else
                    table.texts.push_back({cells[c], {rightEdges[c], y}, TextAnchor::End});
            }
        };
        if (!block.headings.empty()) {
            line(block.headings);
            const double rule = y + 0.4 * size;
            table.rules.push_back({{Margin * size, rule}, {right, rule}, {"#000000", 1.0, {}}});
        }
        for (const auto& row : block.rows)
            line(row);
        y += BlockGap * size;
    }
    table.height = y + Margin * size;
    return table;
}

} // namespace viscofit::plot
