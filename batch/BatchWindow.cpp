// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchWindow.h"

#include "engine/WindowContract.h"

#include <algorithm>
#include <utility>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::engine;

BatchWindow::BatchWindow(const DataSet& data, std::string reportName)
    : data_(data), reportName_(std::move(reportName)) {
    // weights_ stays empty when every weight is exactly 1, so such data are treated as unweighted;
    // one differing weight stores those of all rows, in row order.
    if (data.weighted && std::any_of(data.rows.begin(), data.rows.end(),
                                     [](const DataRow& row) { return row.weight != 1.0; })) {
        weights_.reserve(data.rows.size());
        for (const DataRow& row : data.rows)
            weights_.push_back(row.weight);
    }
}

std::string BatchWindow::EditText(int editNumber) const {
    if (editNumber == CountEdit)
        return std::to_string(data_.count);
    if (editNumber == FileNameEdit)
        return reportName_;
    // Any number other than the two above is taken for a cell of the grid.
    const GridCell cell = CellOfEdit(editNumber);
    return CellText(cell.column, cell.row);
}

// Rows count from 1: with two rows of data, row 2 reads rows[1] and row 3 gives an empty text.
std::string BatchWindow::CellText(GridColumn column, std::size_t row) const {
    return row > data_.rows.size() ? "" : std::string(ColumnText(data_.rows[row - 1], column));
}

} // namespace viscofit::batch
