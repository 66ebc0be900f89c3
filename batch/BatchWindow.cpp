// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchWindow.h"

#include "engine/WindowContract.h"

#include <utility>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::engine;

BatchWindow::BatchWindow(const DataSet& data, std::string reportName)
    : data_(data), reportName_(std::move(reportName)) {}

std::string BatchWindow::EditText(int editNumber) const {
    if (editNumber == CountEdit)
        return std::to_string(data_.count);
    if (editNumber == FileNameEdit)
        return reportName_;
    const GridCell cell = CellOfEdit(editNumber);
    return CellText(cell.column, cell.row);
}

std::string BatchWindow::CellText(GridColumn column, std::size_t row) const {
    if (row > data_.rows.size())
        return "";
    const DataRow& texts = data_.rows[row - 1];
    switch (column) {
    case GridColumn::Viscosity:
        return texts.viscosity;
    case GridColumn::ShearRate:
        return texts.shearRate;
    case GridColumn::Temperature:
        return texts.temperature;
    }
    return "";
}

} // namespace viscofit::batch
