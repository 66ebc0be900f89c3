// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GridPaste.h"

#include "report/NumberConversions.h"

#include <algorithm>
#include <array>
#include <optional>

namespace viscofit::ui {

using namespace viscofit::engine;
using namespace viscofit::report;

namespace {

// Turns clipboard text into a plan for filling grid cells, without touching a cell itself.
// TableLines cuts the text into lines and fields and drops a heading line; PlanPaste then lays
// those fields over the grid from the focused cell, asking the shown callback what each target
// holds. The result is either a list of changes or a refusal text. Number parsing reports failure
// by exception, which is turned into an empty optional here so that the callers can simply test a
// field.
std::optional<long double> NumberIn(std::string_view text, char decimalSeparator) {
    try {
        return ParseReal(text, decimalSeparator);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Column names are told from numbers whichever separator the numbers were written with.
bool HoldsNumber(const std::vector<std::string>& fields) {
    return std::ranges::any_of(fields, [](const std::string& field) {
        return NumberIn(field, '.').has_value() || NumberIn(field, ',').has_value();
    });
}

// The result has at least one field: an empty line gives one empty string, and "a\t\tb" gives "a",
// "" and "b", so an empty spreadsheet cell keeps its column.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

constexpr std::array<const char*, 3> ColumnNames = {"viscosity", "shear rate", "temperature"};

// Equal texts match even when neither is a number. Otherwise both must parse, and the values are
// compared exactly, without tolerance: "280" matches "280.0", but "280.01" does not.
bool SameNumber(const std::string& pasted, const std::string& shown, char decimalSeparator) {
    if (pasted == shown)
        return true;
    const auto pastedValue = NumberIn(pasted, decimalSeparator);
    const auto shownValue = NumberIn(shown, decimalSeparator);
    return pastedValue && shownValue && *pastedValue == *shownValue;
}

} // namespace

bool IsPastedTable(std::string_view clipboard) {
    return clipboard.find_first_of("\t\n\r") != std::string_view::npos;
}

std::vector<std::vector<std::string>> TableLines(std::string_view clipboard) {
    std::vector<std::string_view> texts;
    for (;;) {
        const std::size_t end = clipboard.find_first_of("\r\n");
        texts.push_back(clipboard.substr(0, end));
        if (end == std::string_view::npos)
            break;
        // CR LF is one line end; CR alone ends a line too, as old spreadsheets write them.
        const bool crLf = clipboard.compare(end, 2, "\r\n") == 0;
        clipboard.remove_prefix(end + (crLf ? 2 : 1));
    }
    // This must come before the split: a final line break leaves an empty piece, which SplitFields
    // would turn into one empty field aimed at the cell below the table.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();

    std::vector<std::vector<std::string>> lines;
    for (const std::string_view text : texts)
        lines.push_back(SplitFields(text));
    if (!lines.empty() && !HoldsNumber(lines.front()))
        lines.erase(lines.begin());
    return lines;
}

PastePlan PlanPaste(const std::vector<std::vector<std::string>>& lines, GridCell from,
                    const std::function<ShownCell(int editNumber)>& shown, char decimalSeparator) {
    std::vector<CellChange> changes;
    const auto firstColumn = static_cast<std::size_t>(from.column);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t row = from.row + i;
        const std::string refused = "The pasted table does not fit: row " + std::to_string(row);
        if (row > GridRows)
            return {{}, refused + " lies below the last row, " + std::to_string(GridRows) + "."};
        const std::vector<std::string>& fields = lines[i];
        // Columns count from 1. From column 2, two fields reach 2 - 1 + 2 = 3 and fit; three reach
        // 4 and are refused.
        if (firstColumn - 1 + fields.size() > GridColumns)
            return {{},
                    refused + " has " + std::to_string(fields.size()) +
                        " values and runs past the temperature column."};
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const std::size_t column = firstColumn + j;
            const int number = CellEdit(static_cast<GridColumn>(column), row);
            const ShownCell cell = shown(number);
            if (!cell.displayOnly)
                changes.push_back({number, fields[j]});
            else if (!SameNumber(fields[j], cell.text, decimalSeparator))
                return {{},
                        refused + " would change the fixed " + ColumnNames.at(column - 1) + " \"" +
                            cell.text + "\" to \"" + fields[j] + "\"."};
        }
    }
    // Each refusal above returns an empty change list, dropping whatever was collected so far, so
    // a caller never receives half a table.
    return {std::move(changes), {}};
}

} // namespace viscofit::ui
