// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table pasted into the grid, as a spreadsheet puts it on the clipboard: fields separated by
// tabs, lines by LF, CR LF or CR alone (old spreadsheets). Field j of line i goes to cell
// (c + j, r + i) from the focused cell (c, r). A first line with no number in it holds column
// names and is skipped; trailing empty lines are ignored. The paste is all or nothing: a line
// that runs past row 40 or the temperature column, or that would give a display-only cell a
// value other than the number it shows, refuses the whole paste with a message naming the first
// such row. The texts go into the cells as written; the calculation judges them.

#include "engine/WindowContract.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::ui {

// Text with a tab or a line break is pasted as a table; any other goes into the one cell.
bool IsPastedTable(std::string_view clipboard);

// The lines of the table and their fields, without a line of column names and without
// trailing empty lines.
std::vector<std::vector<std::string>> TableLines(std::string_view clipboard);

struct ShownCell {
    std::string text;
    // The user cannot type into it: only the number it shows may be pasted there.
    bool displayOnly = false;
};

struct CellChange {
    int editNumber;
    std::string text;
};

struct PastePlan {
    // The cells to set, in the order of the table; display-only cells keep their text.
    std::vector<CellChange> changes;
    // Empty when the table fits; else why it does not, naming the row.
    std::string refusal;
};

PastePlan PlanPaste(const std::vector<std::vector<std::string>>& lines, engine::GridCell from,
                    const std::function<ShownCell(int editNumber)>& shown, char decimalSeparator);

} // namespace viscofit::ui
