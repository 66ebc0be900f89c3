// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the calculation command addresses the main window's edit boxes. The grid's cells are
// numbered column by column: cell (column, row) is Edit(40·(column − 1) + row), followed by
// the data-set count field and the save-file-name field.

#include <cstddef>
#include <string_view>

namespace viscofit::engine {

enum class GridColumn { Viscosity = 1, ShearRate = 2, Temperature = 3 };

inline constexpr std::size_t GridRows = 40;
inline constexpr std::size_t GridColumns = 3;
// The fewest rows the fit accepts.
inline constexpr std::size_t MinimumRows = 8;

inline constexpr int LastCellEdit = static_cast<int>(GridColumns * GridRows);
inline constexpr int CountEdit = LastCellEdit + 1;
inline constexpr int FileNameEdit = LastCellEdit + 2;
inline constexpr int EditCount = FileNameEdit;

constexpr int CellEdit(GridColumn column, std::size_t row) {
    return static_cast<int>(GridRows * (static_cast<std::size_t>(column) - 1) + row);
}

// The cell an edit box of the grid stands for (1 <= editNumber <= LastCellEdit).
struct GridCell {
    GridColumn column;
    std::size_t row;
};

constexpr GridCell CellOfEdit(int editNumber) {
    const auto index = static_cast<std::size_t>(editNumber - 1);
    return {static_cast<GridColumn>(index / GridRows + 1), index % GridRows + 1};
}

// The text a row of measurements holds for a column of the grid.
template <typename Row> constexpr std::string_view ColumnText(const Row& row, GridColumn column) {
    switch (column) {
    case GridColumn::Viscosity:
        return row.viscosity;
    case GridColumn::ShearRate:
        return row.shearRate;
    case GridColumn::Temperature:
        return row.temperature;
    }
    return {};
}

} // namespace viscofit::engine
